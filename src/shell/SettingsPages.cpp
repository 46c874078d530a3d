#include "shell/SettingsPages.h"

#include "shell/AppContext.h"

#include "clients/SettingsClientsTab.h"
#include "data/AppPreferences.h"
#include "data/PrefsNotifications.h"
#include "idle/IdleReturnWindowController.h"
#include "kit/ScreenPlaceholder.h"
#include "platform/UrlOpener.h"
#include "platform/UserNotificationCenter.h"
#include "settings/SettingsTrackingTab.h"
#include "tracker/BreakReminderManager.h"
#include "tracker/CoreStatusReader.h"

namespace SettingsPages {

namespace {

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

}

SettingsView::PageFactory factory(AppContext &context)
{
    return [&context](SettingsTab tab) -> QWidget * {
        switch (tab) {
        case SettingsTab::tracking:
            return trackingTab(context);
        case SettingsTab::clients: // the Clients tab lives with the clients' sheets
            return new SettingsClientsTab(context.dataChanges);
        default:
            return new ScreenPlaceholder(SettingsTabInfo::title(tab));
        }
    };
}

}
