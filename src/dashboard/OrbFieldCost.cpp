/*
 * Adds up the thread CPU time of a field's paints and of its window's repaints, and logs the
 * running totals from a timer. As an event filter it delivers the measured events itself and
 * reports them as handled, so that Qt does not deliver them again. Wake-ups, steps and physics
 * time come from the caller through woke() and physics().
 */
#include "dashboard/OrbFieldCost.h"

#include "platform/TimingLog.h"

#include <QEvent>
#include <QWidget>
#include <time.h>

qint64 OrbFieldCost::threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

OrbFieldCost::OrbFieldCost(QWidget *field, QObject *parent) : QObject(parent), m_field(field)
{
    field->installEventFilter(this);
    m_logTimer.setInterval(5000);
    connect(&m_logTimer, &QTimer::timeout, this, &OrbFieldCost::log);
    m_logTimer.start();
}

void OrbFieldCost::watch(QWidget *window)
{
    if (!window || window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_window->installEventFilter(this);
}

void OrbFieldCost::woke(int steps)
{
    ++m_wakeUps;
    m_steps += steps;
}

bool OrbFieldCost::eventFilter(QObject *watched, QEvent *event)
{
    // The window's whole repaint and flush is one event, and the field's paint another.
    if (watched == m_window && event->type() == QEvent::UpdateRequest && !m_inRepaint)
        return timed(watched, event, m_windowNs, m_inRepaint);
    // A field paint during a window repaint counts in both totals, so they must not be added
    // together.
    if (watched == m_field && event->type() == QEvent::Paint && !m_inPaint) {
        ++m_fieldPaints;
        return timed(watched, event, m_fieldPaintNs, m_inPaint);
    }
    return QObject::eventFilter(watched, event);
}

// While `within` is set, a nested event of the same kind takes the ordinary path, which keeps its
// time from being counted twice.
bool OrbFieldCost::timed(QObject *target, QEvent *event, qint64 &total, bool &within)
{
    within = true;
    const qint64 start = threadCpuNs();
    // Calling event() directly bypasses event filters, so those that Qt would have run after this
    // one do not see the timed events.
    target->event(event);
    total += threadCpuNs() - start;
    within = false;
    return true; // delivered
}

void OrbFieldCost::log() const
{
    qCDebug(lcTiming, "orbs cost %lld %lld %lld %lld %lld %lld %lld %lld", m_wakeUps, m_steps, m_physicsNs / 1000,
            m_fieldPaintNs / 1000, m_windowNs / 1000, threadCpuNs() / 1000, TimingLog::sinceProcessStart(),
            m_fieldPaints);
}
