#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// How long the UI thread goes without turning its event loop, for the whole-program
// benchmark: a 1 ms timer whose every late tick is logged as "ui gap <ms> ending <ms>
// cpu <ms>" under "hourloom.timing.stall", the last being the UI thread's own CPU time in
// the gap. It wakes the thread a thousand times a second, so it has a category of its
// own, off unless asked for: measures of idle CPU stay clean.
class StallMonitor : public QObject
{
    Q_OBJECT
public:
    // Starts one monitor, parented to `owner`, when its category is on.
    static void startIfLogged(QObject *owner);

    // A gap of this many milliseconds or more is logged; shorter ones are the timer's own jitter.
    static constexpr qint64 kLoggedGapMs = 3;

private:
    explicit StallMonitor(QObject *parent);
    void tick();
    static qint64 threadCpuUs();

    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_cpuSince = 0;
};
