#include "shell/StallMonitor.h"

#include "platform/TimingLog.h"

#include <ctime>

Q_LOGGING_CATEGORY(lcStall, "hourloom.timing.stall", QtWarningMsg)

void StallMonitor::startIfLogged(QObject *owner)
{
    if (lcStall().isDebugEnabled())
        new StallMonitor(owner);
}

StallMonitor::StallMonitor(QObject *parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, &StallMonitor::tick);
    m_timer.start();
    m_since.start();
    m_cpuSince = threadCpuUs();
}

qint64 StallMonitor::threadCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void StallMonitor::tick()
{
    const qint64 gapUs = m_since.nsecsElapsed() / 1000;
    m_since.restart();
    const qint64 cpuNow = threadCpuUs();
    const qint64 cpuUs = cpuNow - std::exchange(m_cpuSince, cpuNow);
    // The thread's own CPU time in the gap tells its work from the time other processes
    // held the core, on a machine that is not quiet.
    if (gapUs >= kLoggedGapMs * 1000)
        qCDebug(lcStall, "ui gap %.1f ending %lld cpu %.1f", double(gapUs) / 1000, TimingLog::sinceProcessStart(),
                double(cpuUs) / 1000);
}
