#include "support-ui/RecordingAppServices.h"

AppServices RecordingAppServices::services()
{
    const auto note = [this](const QString &name) {
        calls << name;
        if (during)
            during(name);
    };
    const auto step = [note](const char *name) { return [note, name] { note(QString::fromLatin1(name)); }; };
    AppServices s;
    s.applyActivationPolicy = step("applyActivationPolicy");
    s.applyAppearance = step("applyAppearance");
    s.setSettingsOpen = [note](bool open) { note(open ? QStringLiteral("settingsOpen=true") : QStringLiteral("settingsOpen=false")); };
    s.offerToMoveToApplications = [this, note] {
        note(QStringLiteral("offerToMoveToApplications"));
        return acceptMove;
    };
    s.stripQuarantine = step("stripQuarantine");
    s.registerNotificationCategories = step("registerNotificationCategories");
    s.setNotificationResponseHandler = [this, note](AppServices::ResponseHandler handler) {
        note(QStringLiteral("setNotificationResponseHandler"));
        responseHandler = std::move(handler);
    };
    s.requestNotificationAuthorization = [note](AppServices::Callback done) {
        note(QStringLiteral("requestNotificationAuthorization"));
        done();
    };
    s.promptEnableTracking = step("promptEnableTracking");
    s.ensureAgentRunningIfInstalled = step("ensureAgentRunningIfInstalled");
    s.registerLoginItem = step("registerLoginItem");
    s.isAgentEnabled = [this] { return agentEnabled; };
    s.startBreakReminders = step("startBreakReminders");
    s.userTookBreak = step("userTookBreak");
    s.userKeptWorking = step("userKeptWorking");
    s.includeIdleTime = step("includeIdleTime");
    s.discardIdleTime = step("discardIdleTime");
    s.showSettingsWindow = step("showSettingsWindow");
    return s;
}
