#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <optional>

// Counts working time without a pause, posts a break reminder after every
// interval, and runs breaks by pausing the tracker and resuming it at the end.
// Its 30-second ticker also refreshes the status reader, so a tracker that goes
// quiet is noticed without any file event. The break settings come from the
// user's preferences, read afresh at each use. Lives in memory only.
class AppPreferences;
class CoreStatusReader;
class TrackerNotifier;

class BreakReminderManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 30000;

    BreakReminderManager(CoreStatusReader &status, const AppPreferences &preferences, TrackerNotifier &notifier,
                         QObject *parent = nullptr);

    // Starts the ticker once; the first tick comes at once (one event-loop turn later).
    void start();
    bool isTickerRunning() const { return m_ticker.isActive(); }

    void userInitiatedPause();
    void userTookBreak();
    void userInitiatedResume();
    void userKeptWorking();
    void debugFireReminderNow();

    bool isOnBreak() const { return m_breakEndsAt.has_value(); }
    std::optional<QDateTime> breakEndsAt() const { return m_breakEndsAt; }

    // One pass of the ticker.
    void tick();

Q_SIGNALS:
    void breakEndsAtChanged();

private:
    void beginBreak();
    void endBreak();
    void setBreakEndsAt(const std::optional<QDateTime> &end);

    CoreStatusReader &m_status;
    const AppPreferences &m_preferences;
    TrackerNotifier &m_notifier;
    std::optional<qint64> m_intervalAnchorMs; // absent: the distant past
    std::optional<QDateTime> m_breakEndsAt;
    bool m_lastStateWasTracking = false;
    QTimer m_ticker;
};
