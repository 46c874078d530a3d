#pragma once

#include <QString>

#include <functional>

// The program-wide services that start-up and the application delegate drive.
// Each is one call, so tests replace any of them with a recorder and the launch
// order stays visible in one place.
class AppContext;
class QObject;

struct AppServices
{
    using Callback = std::function<void()>;
    using ResponseHandler = std::function<void(const QString &action, const QString &category)>;

    // Taskbar presence and colour scheme.
    std::function<void()> applyActivationPolicy;
    std::function<void()> applyAppearance;
    std::function<void(bool)> setSettingsOpen;

    // How the program is installed.
    std::function<bool()> offerToMoveToApplications;
    std::function<void()> stripQuarantine;

    // Desktop notifications.
    std::function<void()> registerNotificationCategories;
    std::function<void(ResponseHandler)> setNotificationResponseHandler;
    std::function<void(Callback)> requestNotificationAuthorization; // calls back once, whatever the answer
    std::function<void()> promptEnableTracking;

    // The tracker's background agent and the login item.
    // Registers the agent again when the manager holds it back, without waiting on
    // the manager: calls back once, on `context`'s thread, with whether the agent is
    // enabled afterwards.
    std::function<void(QObject *context, std::function<void(bool enabled)>)> ensureAgentRunningIfInstalled;
    std::function<void()> registerLoginItem;

    // Breaks and idle time.
    std::function<void()> startBreakReminders;
    std::function<void()> userTookBreak;
    std::function<void()> userKeptWorking;
    std::function<void()> includeIdleTime;
    std::function<void()> discardIdleTime;

    // Windows, filled in by the application once its windows exist.
    std::function<void()> showSettingsWindow;

    // The services of the running program.
    static AppServices live(AppContext &context);
};
