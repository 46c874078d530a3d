#pragma once

#include "platform/UserServices.h"

#include <QString>
#include <functional>
#include <optional>

class CoreInstaller;
class CoreStatusReader;
class PrefsNotifications;
class QObject;
class UserNotificationCenter;

// Switching background tracking on and off from the user's side: registers or
// unregisters the tracker's agent, asks for notification permission after a
// switch-on, records the intent on the status reader and announces the switch.
// What the caller shows is always read back from the service manager, never
// taken from what was asked for.
class BackgroundTracking
{
public:
    BackgroundTracking(const CoreInstaller &installer, CoreStatusReader &reader, PrefsNotifications &notices,
                       UserNotificationCenter &notifications);

    // Every answer comes without waiting on the service manager: `done` runs on
    // `context`'s thread once it has answered, and never after `context` is gone.
    // The changes themselves are `systemctl` runs, each bounded by the process
    // runner's deadline.
    template<typename T>
    using Answer = std::function<void(T)>;

    struct SwitchResult
    {
        ServiceStatus status = ServiceStatus::NotFound; // as the manager reports it afterwards
        std::optional<QString> error;                   // the installer's message, if any

        bool installed() const { return status == ServiceStatus::Enabled; }
    };
    // The settings switch. The intent and the announcement carry the requested
    // state when the installer said nothing, else the state the agent is really in.
    void setInstalled(bool on, QObject *context, Answer<SwitchResult> done);

    // Registers again when the agent awaits approval; the agent's state afterwards.
    void refresh(QObject *context, Answer<ServiceStatus> done);

    void requestAgentStatus(QObject *context, Answer<ServiceStatus> done) const;

    // The welcome wizard's enable button; the three fields drive what it shows.
    struct WizardState
    {
        bool trackingOn = false;
        bool trackingNeedsApproval = false;
        std::optional<QString> trackingError;
    };
    // The state after the press, from the one before it.
    void enableFromWizard(WizardState state, QObject *context, Answer<WizardState> done);

private:
    void requestPermission();

    const CoreInstaller &m_installer;
    CoreStatusReader &m_reader;
    PrefsNotifications &m_notices;
    UserNotificationCenter &m_notifications;
};
