#include "shell/StallMonitor.h"

#include "platform/TimingLog.h"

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
}

void StallMonitor::tick()
{
    const qint64 gapUs = m_since.nsecsElapsed() / 1000;
    m_since.restart();
    if (gapUs >= kLoggedGapMs * 1000)
        qCDebug(lcStall, "ui gap %.1f ending %lld", double(gapUs) / 1000, TimingLog::sinceProcessStart());
}
