#include "models/BackgroundTracking.h"

#include "data/PrefsNotifications.h"
#include "platform/UserNotificationCenter.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreStatusReader.h"

BackgroundTracking::BackgroundTracking(const CoreInstaller &installer, CoreStatusReader &reader,
                                       PrefsNotifications &notices, UserNotificationCenter &notifications)
    : m_installer(installer)
    , m_reader(reader)
    , m_notices(notices)
    , m_notifications(notifications)
{
}

BackgroundTracking::SwitchResult BackgroundTracking::setInstalled(bool on)
{
    SwitchResult result;
    if (on) {
        result.error = m_installer.installOrUpdate();
        requestPermission();
    } else {
        result.error = m_installer.uninstall();
    }
    result.installed = m_installer.isAgentEnabled();
    // After a failure the request did not happen: announcing it would show tracking
    // on (or off) in the tray for the whole grace period while it is not.
    const bool announced = result.error ? result.installed : on;
    m_reader.noteTrackingIntent(announced);
    m_notices.postTrackingToggled(announced);
    m_reader.refresh();
    return result;
}

bool BackgroundTracking::refresh()
{
    m_installer.ensureRunningIfInstalled();
    const bool enabled = m_installer.isAgentEnabled();
    m_reader.refresh();
    return enabled;
}

bool BackgroundTracking::needsApproval() const
{
    const std::optional<QString> problem = m_installer.installationProblem();
    return problem && problem->contains(QLatin1String("Approve"));
}

bool BackgroundTracking::isAgentEnabled() const
{
    return m_installer.isAgentEnabled();
}

void BackgroundTracking::enableFromWizard(WizardState &state)
{
    state.trackingError.reset();
    const std::optional<QString> message = m_installer.installOrUpdate();
    state.trackingOn = m_installer.isAgentEnabled();
    if (state.trackingOn) {
        state.trackingNeedsApproval = false;
        requestPermission();
        return;
    }
    if (message) {
        state.trackingError = message;
        return;
    }
    state.trackingNeedsApproval = true;
    requestPermission();
}

void BackgroundTracking::requestPermission()
{
    // Asked for its side effect only: a refusal changes nothing here.
    m_notifications.requestAuthorization([](bool) {});
}
