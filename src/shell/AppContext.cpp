#include "shell/AppContext.h"

#include "platform/ActivationPolicy.h"
#include "platform/ConsentBackend.h"
#include "platform/LoginItem.h"
#include "platform/RunningApplications.h"
#include "platform/SystemColorScheme.h"
#include "platform/Trash.h"
#include "platform/UserNotificationCenter.h"
#include "platform/UserServices.h"
#include "shell/ShellBoardSheets.h"
#include "tracker/TrackerNotifier.h"

AppContext::AppContext()
    : activationPolicy(ActivationPolicy::shared()),
      userServices(UserServiceManager::shared()),
      loginItem(LoginItem::shared()),
      notifications(UserNotificationCenter::shared()),
      trackerNotifier(TrackerNotifier::shared()),
      runningApps(RunningApplications::shared()),
      consent(ConsentBackend::shared()),
      trash(Trash::shared()),
      colorScheme(SystemColorScheme::shared()),
      installer(userServices, loginItem),
      status(&trackerNotifier, &installer),
      preferences(&activationPolicy),
      appearance(colorScheme),
      breakReminders(status, preferences, trackerNotifier),
      m_boardSheets(std::make_unique<ShellBoardSheets>(sessionLog))
{
    // One reading of the tracker status per change batch, before anything else
    // hears of the batch: subscribers are queued, this connection is direct, so
    // every model that recomputes for a batch sees the status that came with it.
    QObject::connect(&dataChanges, &DataChangeBus::dataChanged, &status, &CoreStatusReader::refresh);
    QObject::connect(&preferences, &AppPreferences::themeChanged, &appearance,
                     [this] { appearance.followTheme(preferences.theme()); });
}

AppContext::~AppContext() = default;

BoardSheets &AppContext::boardSheets()
{
    return *m_boardSheets;
}

AppContext &AppContext::process()
{
    static AppContext context;
    return context;
}

MenuBarMenu::Services AppContext::trayServices()
{
    return {status, breakReminders, installer, prefsNotifications, settingsNavigator, runningApps};
}
