#pragma once

#include <QString>
#include <optional>

class CoreInstaller;
class CoreStatusReader;
class PrefsNotifications;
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

    struct SwitchResult
    {
        bool installed = false;            // as the service manager now reports it
        std::optional<QString> error;      // the installer's message, if any
    };
    // The settings switch. The intent and the announcement carry the requested
    // state when the installer said nothing, else the state the agent is really in.
    SwitchResult setInstalled(bool on);

    // Registers again when the agent awaits approval; the agent's state afterwards.
    bool refresh();

    // The approval row's test: the agent waits for the user to allow it.
    bool needsApproval() const;
    bool isAgentEnabled() const;

    // The welcome wizard's enable button; the three fields drive what it shows.
    struct WizardState
    {
        bool trackingOn = false;
        bool trackingNeedsApproval = false;
        std::optional<QString> trackingError;
    };
    void enableFromWizard(WizardState &state);

private:
    void requestPermission();

    const CoreInstaller &m_installer;
    CoreStatusReader &m_reader;
    PrefsNotifications &m_notices;
    UserNotificationCenter &m_notifications;
};
