#pragma once

#include "data/AppPreferences.h"
#include "data/DataChangeBus.h"
#include "data/PrefsNotifications.h"
#include "idle/IdleReturnWindowController.h"
#include "kit/ProjectInspectBus.h"
#include "kit/SettingsNavigator.h"
#include "kit/TabSwitchBus.h"
#include "kit/WelcomeWizardBus.h"
#include "models/SessionLogService.h"
#include "platform/CrashReporter.h"
#include "style/AppAppearance.h"
#include "tracker/BreakReminderManager.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreStatusReader.h"
#include "tracker/V1MigrationManager.h"
#include "tray/MenuBarMenu.h"

#include <memory>

class ActivationPolicy;
class BoardSheets;
class ConsentBackend;
class LoginItem;
class RunningApplications;
class ShellBoardSheets;
class SystemColorScheme;
class TrackerNotifier;
class Trash;
class UserNotificationCenter;
class UserServiceManager;

// The process-wide services and the buses between screens, built once by the
// application at start-up. The shell hands each screen, model and sheet the ones
// it needs by reference; nothing below the shell looks a service up by itself.
// The platform layers are the ones in force when the context is built, so a test
// that puts fakes in place first gets a context over its fakes.
class AppContext
{
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    // The running program's context, built on first use.
    static AppContext &process();

    // The desktop, through its layers.
    ActivationPolicy &activationPolicy;
    UserServiceManager &userServices;
    LoginItem &loginItem;
    UserNotificationCenter &notifications;
    TrackerNotifier &trackerNotifier;
    RunningApplications &runningApps;
    ConsentBackend &consent;
    Trash &trash;
    SystemColorScheme &colorScheme;

    // The program's own services, in the order they are built.
    CrashReporter crashReporter;
    CoreInstaller installer;
    DataChangeBus dataChanges;
    SessionLogService sessionLog{&dataChanges};
    CoreStatusReader status;
    AppPreferences preferences;
    AppAppearance appearance;
    PrefsNotifications prefsNotifications;
    BreakReminderManager breakReminders;
    IdleReturnWindowController idleReturn;
    TabSwitchBus tabs;
    ProjectInspectBus projectInspect;
    SettingsNavigator settingsNavigator;
    WelcomeWizardBus welcomeWizard;

    V1MigrationManager::Platform v1Platform() const { return {runningApps, trash, userServices}; }
    MenuBarMenu::Services trayServices();
    // The board's way to the other features' sheets. Kept here rather than by a board,
    // so that it outlives every board and every sheet it opens.
    BoardSheets &boardSheets();

private:
    std::unique_ptr<ShellBoardSheets> m_boardSheets;
};
