/*
 * Fills a table of callables with their real implementations, so code that holds an AppServices
 * can reach preferences, notifications, the tracker and idle-return handling through its members.
 * Filling the table runs none of them: the lambdas capture nothing and look up their shared object
 * or static function when called, not while live() runs. The caller gets the finished table by
 * value.
 */
#include "app/AppServices.h"

#include "app/AppLifecycleHelpers.h"
#include "app/AppRelocator.h"
#include "app/IdleReturnManager.h"
#include "data/AppPreferences.h"
#include "tracker/BreakReminderManager.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreNotifications.h"

AppServices AppServices::live()
{
    AppServices s;
    s.applyActivationPolicy = [] { AppPreferences::shared().applyActivationPolicy(); };
    s.applyAppearance = [] { AppPreferences::shared().applyAppearance(); };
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
    // A callable that does nothing: invoking the member is valid, but no window appears unless the
    // holder of the table assigns another.
    s.showSettingsWindow = [] {};
    return s;
}
