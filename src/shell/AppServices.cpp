/*
 * Fills the table of calls that AppDelegate works through, binding most entries to the services of
 * one AppContext. Nothing runs while the table is built; each entry acts when it is called. The
 * entries hold the context by reference, so it must outlive the table and every copy of it.
 */
#include "shell/AppServices.h"

#include "shell/AppContext.h"

#include "shell/AppLifecycleHelpers.h"
#include "shell/AppRelocator.h"
#include "idle/IdleReturnManager.h"
#include "tracker/CoreNotifications.h"

AppServices AppServices::live(AppContext &c)
{
    AppServices s;
    s.applyActivationPolicy = [&c] { c.preferences.applyActivationPolicy(); };
    // The theme is read at the call, so a preference changed after live() still counts.
    s.applyAppearance = [&c] { c.appearance.followTheme(c.preferences.theme()); };
    s.setSettingsOpen = [&c](bool open) { c.preferences.setSettingsOpen(open); };
    // True means the copy is taking over, and the launch sequence stops there.
    s.offerToMoveToApplications = [] { return AppRelocator::offerToMoveToApplicationsIfNeeded(); };
    s.stripQuarantine = [] { AppLifecycleHelpers::stripOwnQuarantineIfNeeded(); };
    s.registerNotificationCategories = [&c] { CoreNotifications::registerCategories(c.notifications); };
    s.setNotificationResponseHandler = [&c](ResponseHandler handler) {
        CoreNotifications::setResponseHandler(c.notifications, std::move(handler));
    };
    s.requestNotificationAuthorization = [&c](Callback done) {
        CoreNotifications::requestAuthorization(c.notifications, std::move(done));
    };
    s.promptEnableTracking = [&c] { CoreNotifications::promptEnableTracking(c.notifications); };
    s.ensureAgentRunningIfInstalled = [&c](QObject *context, std::function<void(bool)> done) {
        // The service status is reduced to a yes or no: anything but Enabled reaches `done` as
        // false, which lets the enable-tracking reminder go ahead.
        c.installer.ensureRunningIfInstalled(
            context, [done = std::move(done)](ServiceStatus status) { done(status == ServiceStatus::Enabled); });
    };
    s.registerLoginItem = [&c] { c.installer.registerMainAppLoginItem(); };
    s.startBreakReminders = [&c] { c.breakReminders.start(); };
    s.userTookBreak = [&c] { c.breakReminders.userTookBreak(); };
    s.userKeptWorking = [&c] { c.breakReminders.userKeptWorking(); };
    s.includeIdleTime = [] { IdleReturnManager::includeIdleTime(); };
    s.discardIdleTime = [] { IdleReturnManager::discardIdleTime(); };
    // Opens nothing: with the table as returned here, openTrackingSettings() only selects the tab
    // and raises the front window.
    s.showSettingsWindow = [] {};
    return s;
}
