#include "shell/SettingsPages.h"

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

QWidget *trackingTab()
{
    TrackingTabServices services{
        CoreStatusReader::shared(),
        PrefsNotifications::shared(),
        UserNotificationCenter::shared(),
        BreakReminderManager::shared(),
        AppPreferences::shared(),
        UrlOpener::shared(),
        [](int seconds, const std::optional<QString> &project) {
            IdleReturnWindowController::shared().present(seconds, project);
        },
    };
    return new SettingsTrackingTab(std::move(services));
}

}

QWidget *make(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::tracking:
        return trackingTab();
    case SettingsTab::clients: // the Clients tab lives with the clients' sheets
    default:
        return new ScreenPlaceholder(SettingsTabInfo::title(tab));
    }
}

}
