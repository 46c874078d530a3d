#pragma once

#include "shell/AppServices.h"

#include <QObject>
#include <QString>

class QWidget;

// Receives the program's application and notification callbacks: the launch
// sequence, bringing the main window back, the answers to notifications, the
// once-per-version reminder to switch tracking on, and opening Settings on the
// Tracking tab. Keeps no state of its own between calls.
class SettingsNavigator;

class AppDelegate : public QObject
{
    Q_OBJECT
public:
    AppDelegate(AppServices &services, SettingsNavigator &settingsNavigator, QObject *parent = nullptr);

    static inline const QString kLoginItemRegisteredKey = QStringLiteral("v2_login_item_registered");
    static inline const QString kTrackingNudgeVersionKey = QStringLiteral("v2_tracking_nudge_version");

    // The launch sequence; runs once, after the windows exist.
    void applicationDidFinishLaunching();

    // Another launch or the desktop asked for the program. Always true.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    // Closing the main window leaves the program running.
    static bool applicationShouldTerminateAfterLastWindowClosed() { return false; }

    // The user answered a notice. The effect follows one event-loop turn later, so
    // the notification service's call returns first.
    void didReceiveNotificationResponse(const QString &action, const QString &category);

    // Once per program version and only while the tracker's agent is off: ask for
    // notification permission, then post the enable-tracking notice. `done` runs last.
    static void nudgeEnableTrackingIfNeeded(AppServices &services, bool agentEnabled,
                                            const std::function<void()> &done = {});

    void openTrackingSettings();

    // Activates the front window of the program, if any.
    static void activateApplication();
    // The window that counts as the main one: named "main", or titled with "Hourloom".
    static QWidget *findMainWindow();

Q_SIGNALS:
    // Both launch tasks have run (tests wait on it).
    void launchTasksFinished();

private:
    void route(const QString &action, const QString &category);
    void runStartupTasks();
    void registerLoginItemOnce();

    AppServices &m_services;
    SettingsNavigator &m_settingsNavigator;
};
