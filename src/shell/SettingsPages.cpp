/*
 * Maps a Settings tab to a newly built page and hands each page the services it needs out of the
 * application context. factory() returns the function that SettingsView calls the first time a tab
 * is shown; the two helpers gather the longer argument lists. Pages are made without a parent, so
 * the caller must take ownership, as SettingsView does by adding them to its stack.
 */
#include "shell/SettingsPages.h"

#include "shell/AppContext.h"

#include "clients/SettingsClientsTab.h"
#include "data/AppPreferences.h"
#include "data/PrefsNotifications.h"
#include "idle/IdleReturnWindowController.h"
#include "kit/ScreenPlaceholder.h"
#include "platform/AppInfo.h"
#include "platform/Clock.h"
#include "platform/UrlOpener.h"
#include "platform/UserNotificationCenter.h"
#include "settings/SettingsAboutTab.h"
#include "settings/SettingsAccountTab.h"
#include "settings/SettingsAppearanceTab.h"
#include "settings/SettingsInvoiceDefaultsTab.h"
#include "settings/SettingsProfileTab.h"
#include "settings/SettingsTrackingTab.h"
#include "settings/SiteLinks.h"
#include "tracker/BreakReminderManager.h"
#include "tracker/CoreStatusReader.h"

namespace SettingsPages {

namespace {

// The two callbacks keep a reference to the context and run later, on the page's demand, so the
// context must outlive the page.
QWidget *trackingTab(AppContext &c)
{
    TrackingTabServices services{
        c.installer,
        c.dataChanges,
        c.status,
        c.prefsNotifications,
        c.notifications,
        c.breakReminders,
        c.preferences,
        UrlOpener::shared(),
        [&c](int seconds, const std::optional<QString> &project) { c.idleReturn.present(seconds, project); },
        [&c] { return AutomationPrimer::primeRunningApps(c.runningApps, c.consent); },
    };
    return new SettingsTrackingTab(std::move(services));
}

QWidget *aboutTab(AppContext &c, std::function<void()> showMainWindow)
{
    return new SettingsAboutTab({
        UrlOpener::shared(),
        c.welcomeWizard,
        [show = std::move(showMainWindow)] {
            // The callback defaults to empty, and calling an empty std::function throws.
            if (show)
                show();
        },
        SiteLinks::configured(),
        AppInfo::version(),
        Clock::now().toLocalTime().date().year(),
    });
}

}

// The returned function holds the context by reference but its own copy of showMainWindow, so only
// the context has to stay alive after this returns. Each call builds a new page; keeping one per
// tab is the caller's part.
SettingsView::PageFactory factory(AppContext &context, std::function<void()> showMainWindow)
{
    return [&context, showMainWindow](SettingsTab tab) -> QWidget * {
        switch (tab) {
        case SettingsTab::profile:
            return new SettingsProfileTab(context.prefsNotifications);
        case SettingsTab::invoiceDefaults:
            return new SettingsInvoiceDefaultsTab(context.prefsNotifications);
        case SettingsTab::appearance:
            return new SettingsAppearanceTab(context.preferences);
        case SettingsTab::tracking:
            return trackingTab(context);
        case SettingsTab::account:
            return new SettingsAccountTab(UrlOpener::shared(), SiteLinks::configured());
        case SettingsTab::about:
            return aboutTab(context, showMainWindow);
        case SettingsTab::clients: // the Clients tab lives with the clients' sheets
            return new SettingsClientsTab(context.dataChanges);
        // A tab without a case above still gets a page, so the caller never receives null.
        default:
            return new ScreenPlaceholder(SettingsTabInfo::title(tab));
        }
    };
}

}
