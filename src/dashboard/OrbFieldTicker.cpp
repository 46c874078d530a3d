#include "dashboard/OrbFieldTicker.h"

#include "engine/OrbSimulation.h"
#include "platform/MonotonicClock.h"
#include "platform/WindowOcclusion.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

OrbFieldTicker::OrbFieldTicker(MonotonicClock &clock, QWidget *field, std::function<void()> step)
    : QObject(field), m_clock(clock), m_field(field), m_step(std::move(step))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &OrbFieldTicker::onTimer);
}

void OrbFieldTicker::watchWindow()
{
    QWidget *window = m_field->window();
    if (window != m_window && window != m_field) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        m_window->installEventFilter(this);
    }
    QWindow *handle = window->windowHandle();
    if (handle && (!m_occlusion || m_occlusion->window() != handle)) {
        delete m_occlusion;
        m_occlusion = new WindowOcclusion(handle, this);
        connect(m_occlusion, &WindowOcclusion::changed, this, &OrbFieldTicker::refresh);
    }
}

bool OrbFieldTicker::eventFilter(QObject *watched, QEvent *event)
{
    // A minimised window says so to its top-level widget only.
    if (watched == m_window && event->type() == QEvent::WindowStateChange)
        refresh();
    return QObject::eventFilter(watched, event);
}

void OrbFieldTicker::wake()
{
    m_resting = false;
    refresh();
}

void OrbFieldTicker::rest()
{
    m_resting = true;
    refresh();
}

void OrbFieldTicker::refresh()
{
    const bool covered = m_occlusion && m_occlusion->covered();
    const bool run = m_field->isVisible() && !(m_field->window()->windowState() & Qt::WindowMinimized) && !covered
        && !m_resting;
    if (run == m_timer.isActive())
        return;
    if (run) {
        m_nextStep = m_clock.seconds();
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

void OrbFieldTicker::onTimer()
{
    ++m_fires;
    // The timer fires a little more often than 60 times a second; the clock decides
    // which fires step the simulation, so drift keeps its real speed.
    constexpr double step = OrbSimulation::kStep;
    const double now = m_clock.seconds();
    if (now < m_nextStep - 0.001)
        return;
    m_nextStep = now - m_nextStep > 4 * step ? now + step : m_nextStep + step;
    m_step();
}
