#pragma once

#include "tracker/AutomationPrimer.h"

#include <QFuture>
#include <QString>
#include <functional>
#include <optional>

class AppPreferences;
class CoreInstaller;
class DataChangeBus;
class BreakReminderManager;
class CoreStatusReader;
class PrefsNotifications;
class UrlOpener;
class UserNotificationCenter;

// What the Tracking tab works with, handed in by whoever builds the Settings window.
struct TrackingTabServices
{
    const CoreInstaller &installer;
    DataChangeBus &changes;
    CoreStatusReader &reader;
    PrefsNotifications &notices;
    UserNotificationCenter &notifications;
    BreakReminderManager &breaks;
    AppPreferences &preferences;
    UrlOpener &urls;
    // Opens the idle-return prompt for that many seconds and that project.
    std::function<void(int seconds, const std::optional<QString> &project)> presentIdlePrompt;
    std::function<QFuture<QList<AutomationPrimer::Result>>()> primeRunningApps;
};
