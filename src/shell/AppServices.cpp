#include "shell/AppServices.h"

#include "shell/AppLifecycleHelpers.h"
#include "shell/AppRelocator.h"
#include "idle/IdleReturnManager.h"
#include "data/AppPreferences.h"
#include "style/AppAppearance.h"
#include "tracker/BreakReminderManager.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreNotifications.h"

AppServices AppServices::live()
{
    AppServices s;
    s.applyActivationPolicy = [] { AppPreferences::shared().applyActivationPolicy(); };
    s.applyAppearance = [] {
        // Once at launch: apply the stored theme, then follow every later choice.
        AppPreferences &preferences = AppPreferences::shared();
        AppAppearance &appearance = AppAppearance::shared();
        appearance.followTheme(preferences.theme());
        QObject::connect(&preferences, &AppPreferences::themeChanged, &appearance,
                         [&] { appearance.followTheme(preferences.theme()); });
    };
    s.setSettingsOpen = [](bool open) { AppPreferences::shared().setSettingsOpen(open); };
    s.offerToMoveToApplications = [] { return AppRelocator::offerToMoveToApplicationsIfNeeded(); };
    s.stripQuarantine = [] { AppLifecycleHelpers::stripOwnQuarantineIfNeeded(); };
    s.registerNotificationCategories = [] { CoreNotifications::registerCategories(); };
    s.setNotificationResponseHandler = [](ResponseHandler handler) {
        CoreNotifications::setResponseHandler(std::move(handler));
    };
    s.requestNotificationAuthorization = [](Callback done) { CoreNotifications::requestAuthorization(std::move(done)); };
    s.promptEnableTracking = [] { CoreNotifications::promptEnableTracking(); };
    s.ensureAgentRunningIfInstalled = [] { CoreInstaller::ensureRunningIfInstalled(); };
    s.registerLoginItem = [] { CoreInstaller::registerMainAppLoginItem(); };
    s.isAgentEnabled = [] { return CoreInstaller::isAgentEnabled(); };
    s.startBreakReminders = [] { BreakReminderManager::shared().start(); };
    s.userTookBreak = [] { BreakReminderManager::shared().userTookBreak(); };
    s.userKeptWorking = [] { BreakReminderManager::shared().userKeptWorking(); };
    s.includeIdleTime = [] { IdleReturnManager::includeIdleTime(); };
    s.discardIdleTime = [] { IdleReturnManager::discardIdleTime(); };
    s.showSettingsWindow = [] {};
    return s;
}
