#include "app/AppServices.h"

#include "app/AppLifecycleHelpers.h"
#include "app/AppRelocator.h"
#include "data/AppPreferences.h"
#include "tracker/BreakReminderManager.h"
#include "tracker/CoreInstaller.h"
#include "tracker/SignalFiles.h"

AppServices AppServices::live()
{
    AppServices s;
    s.applyActivationPolicy = [] { AppPreferences::shared().applyActivationPolicy(); };
    s.applyAppearance = [] { AppPreferences::shared().applyAppearance(); };
    s.setSettingsOpen = [](bool open) { AppPreferences::shared().setSettingsOpen(open); };
    s.offerToMoveToApplications = [] { return AppRelocator::offerToMoveToApplicationsIfNeeded(); };
    s.stripQuarantine = [] { AppLifecycleHelpers::stripOwnQuarantineIfNeeded(); };
    s.registerNotificationCategories = [] {};
    s.setNotificationResponseHandler = [](ResponseHandler) {};
    s.requestNotificationAuthorization = [](Callback done) { done(); };
    s.promptEnableTracking = [] {};
    s.ensureAgentRunningIfInstalled = [] { CoreInstaller::ensureRunningIfInstalled(); };
    s.registerLoginItem = [] { CoreInstaller::registerMainAppLoginItem(); };
    s.isAgentEnabled = [] { return CoreInstaller::isAgentEnabled(); };
    s.startBreakReminders = [] { BreakReminderManager::shared().start(); };
    s.userTookBreak = [] { BreakReminderManager::shared().userTookBreak(); };
    s.userKeptWorking = [] { BreakReminderManager::shared().userKeptWorking(); };
    s.includeIdleTime = [] { SignalFiles::send(SignalFiles::idleInclude); };
    s.discardIdleTime = [] { SignalFiles::send(SignalFiles::idleDiscard); };
    s.showSettingsWindow = [] {};
    return s;
}
