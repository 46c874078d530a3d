/*
 * Fills an AppServices with functions that append their own name to `calls` and then run the
 * `during` hook. They keep a pointer to this recorder, so it must outlive the services and stay
 * where it is. The few services that owe an answer take it from the recorder's public fields.
 */
#include "support-ui/RecordingAppServices.h"

#include <QTimer>

AppServices RecordingAppServices::services()
{
    // The name is added before the hook runs, so the hook finds its own call last in the list.
    const auto note = [this](const QString &name) {
        calls << name;
        if (during)
            during(name);
    };
    // Keeps only the pointer to the name, which is enough for string literals.
    const auto step = [note](const char *name) { return [note, name] { note(QString::fromLatin1(name)); }; };
    AppServices s;
    s.applyActivationPolicy = step("applyActivationPolicy");
    s.applyAppearance = step("applyAppearance");
    s.setSettingsOpen = [note](bool open) { note(open ? QStringLiteral("settingsOpen=true") : QStringLiteral("settingsOpen=false")); };
    // The answer is read after the hook has run, so a test may still change acceptMove from there.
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
        // The callback runs before the request returns, with no trip through the event loop.
        note(QStringLiteral("requestNotificationAuthorization"));
        done();
    };
    s.promptEnableTracking = step("promptEnableTracking");
    // Answers one event-loop turn later, as the service manager at best does.
    s.ensureAgentRunningIfInstalled = [this, note](QObject *context, std::function<void(bool)> done) {
        note(QStringLiteral("ensureAgentRunningIfInstalled"));
        // The answer is copied when asked, so a later change of agentEnabled does not reach it. If
        // `context` is destroyed first, `done` is not called.
        QTimer::singleShot(0, context, [enabled = agentEnabled, done = std::move(done)] { done(enabled); });
    };
    s.registerLoginItem = step("registerLoginItem");
    s.startBreakReminders = step("startBreakReminders");
    s.userTookBreak = step("userTookBreak");
    s.userKeptWorking = step("userKeptWorking");
    s.includeIdleTime = step("includeIdleTime");
    s.discardIdleTime = step("discardIdleTime");
    s.showSettingsWindow = step("showSettingsWindow");
    return s;
}
