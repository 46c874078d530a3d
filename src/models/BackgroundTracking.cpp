/*
 * Carries out requests to switch tracking on or off and reports the agent's state through
 * callbacks. Each change runs the installer first and then asks for the agent's status, and the
 * answer to that drives the status reader, the announcement and the caller's callback. The
 * callbacks capture this object, so it must outlive the contexts passed in.
 */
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

void BackgroundTracking::setInstalled(bool on, QObject *context, Answer<SwitchResult> done)
{
    SwitchResult result;
    if (on) {
        // The error is kept in the result rather than ending the call: the status is asked for in
        // either case, so the caller gets both.
        result.error = m_installer.installOrUpdate();
        requestPermission();
    } else {
        result.error = m_installer.uninstall();
    }
    m_installer.requestAgentStatus(context, [this, on, result, done = std::move(done)](ServiceStatus status) mutable {
        result.status = status;
        // After a failure the request did not happen: announcing it would show tracking
        // on (or off) in the tray for the whole grace period while it is not.
        const bool announced = result.error ? result.installed() : on;
        m_reader.noteTrackingIntent(announced);
        m_notices.postTrackingToggled(announced);
        m_reader.refresh();
        done(result);
    });
}

void BackgroundTracking::refresh(QObject *context, Answer<ServiceStatus> done)
{
    m_installer.ensureRunningIfInstalled(context, [this, done = std::move(done)](ServiceStatus status) {
        m_reader.refresh();
        done(status);
    });
}

void BackgroundTracking::requestAgentStatus(QObject *context, Answer<ServiceStatus> done) const
{
    m_installer.requestAgentStatus(context, std::move(done));
}

void BackgroundTracking::enableFromWizard(WizardState state, QObject *context, Answer<WizardState> done)
{
    // Clears the message of an earlier press, so it cannot outlast a successful retry.
    state.trackingError.reset();
    const std::optional<QString> message = m_installer.installOrUpdate();
    m_installer.requestAgentStatus(context, [this, state, message, done = std::move(done)](ServiceStatus status) mutable {
        // The reported status outranks the installer's message: an enabled agent counts as success
        // even if there was one. Not enabled with a message is an error and leaves
        // trackingNeedsApproval as it came in; not enabled without one is taken as awaiting
        // approval.
        state.trackingOn = status == ServiceStatus::Enabled;
        if (state.trackingOn) {
            state.trackingNeedsApproval = false;
            requestPermission();
        } else if (message) {
            state.trackingError = message;
        } else {
            state.trackingNeedsApproval = true;
            requestPermission();
        }
        done(state);
    });
}

void BackgroundTracking::requestPermission()
{
    // Asked for its side effect only: a refusal changes nothing here.
    m_notifications.requestAuthorization([](bool) {});
}
