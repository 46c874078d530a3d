/*
 * Drives break reminders from a repeating timer. Each tick refreshes the tracker's status, ends a
 * break that is due, and measures working time from an anchor, posting a reminder when the
 * interval has passed. The user's answers move the same anchor or the break's end, and the tracker
 * itself is paused and resumed through signal files.
 */
#include "tracker/BreakReminderManager.h"

#include "data/AppPreferences.h"
#include "platform/Clock.h"
#include "tracker/CoreStatusReader.h"
#include "data/SignalFiles.h"
#include "tracker/TrackerNotifier.h"

namespace {
// Widened before multiplying: in a 32-bit int, 35,792 minutes would already overflow.
constexpr qint64 minutesToMs(int minutes) { return qint64(minutes) * 60 * 1000; }
}


BreakReminderManager::BreakReminderManager(CoreStatusReader &status, const AppPreferences &preferences,
                                           TrackerNotifier &notifier, QObject *parent)
    : QObject(parent), m_status(status), m_preferences(preferences), m_notifier(notifier)
{
    m_ticker.setInterval(kTickMs);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &BreakReminderManager::tick);
}

void BreakReminderManager::start()
{
    if (m_ticker.isActive())
        return;
    m_ticker.start();
    // The first tick never waits for the notification service's answer.
    QTimer::singleShot(0, this, &BreakReminderManager::tick);
    QTimer::singleShot(0, this, [this] { m_notifier.requestAuthorization(); });
}

void BreakReminderManager::tick()
{
    CoreStatusReader &reader = m_status;
    reader.refresh();
    const qint64 now = Clock::nowMs();

    // Comes before the preference check, so a running break still ends after reminders are
    // switched off. It can end about one tick late.
    if (m_breakEndsAt && now >= m_breakEndsAt->toMSecsSinceEpoch())
        endBreak();

    const AppPreferences &preferences = m_preferences;
    if (!preferences.breakRemindersEnabled())
        return;

    // A stop in work drops the anchor, and the next working tick sets a new one, so only unbroken
    // work counts.
    if (!reader.state().isWorking()) {
        if (m_lastStateWasTracking)
            m_intervalAnchorMs.reset();
        m_lastStateWasTracking = false;
        return;
    }
    if (!m_lastStateWasTracking) {
        m_intervalAnchorMs = now;
        m_lastStateWasTracking = true;
    }
    if (isOnBreak() || !m_intervalAnchorMs)
        return;
    // With a 50-minute interval and ticks at 49:40 and 50:10, the second one fires, reports 50
    // whole minutes and restarts the count.
    const qint64 elapsedMs = now - *m_intervalAnchorMs;
    if (elapsedMs >= minutesToMs(preferences.breakIntervalMinutes())) {
        m_notifier.breakReminder(int(elapsedMs / 60000), reader.state().project);
        m_intervalAnchorMs = now;
    }
}

void BreakReminderManager::setBreakEndsAt(const std::optional<QDateTime> &end)
{
    if (end == m_breakEndsAt)
        return;
    m_breakEndsAt = end;
    Q_EMIT breakEndsAtChanged();
}

// Called during a break, it moves the end to a full break length from now.
void BreakReminderManager::beginBreak()
{
    SignalFiles::send(SignalFiles::pauseTracking);
    const qint64 now = Clock::nowMs();
    setBreakEndsAt(QDateTime::fromMSecsSinceEpoch(now + minutesToMs(m_preferences.breakDurationMinutes())));
    m_intervalAnchorMs = now;
}

void BreakReminderManager::endBreak()
{
    SignalFiles::send(SignalFiles::resumeTracking);
    setBreakEndsAt(std::nullopt);
    m_intervalAnchorMs = Clock::nowMs();
}

void BreakReminderManager::userInitiatedPause()
{
    beginBreak();
}

void BreakReminderManager::userTookBreak()
{
    beginBreak();
}

// Outside a break this does nothing, so no resume signal is sent.
void BreakReminderManager::userInitiatedResume()
{
    if (isOnBreak())
        endBreak();
}

void BreakReminderManager::userKeptWorking()
{
    m_intervalAnchorMs = Clock::nowMs();
}

void BreakReminderManager::debugFireReminderNow()
{
    CoreStatusReader &reader = m_status;
    reader.refresh();
    const CoreStatusState &state = reader.state();
    const QString project = state.isTracking() && state.project ? *state.project : QStringLiteral("(no active session)");
    m_notifier.breakReminder(15, project);
}
