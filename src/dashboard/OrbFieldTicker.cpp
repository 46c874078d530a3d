#include "dashboard/OrbFieldTicker.h"

#include "dashboard/OrbFieldCost.h"
#include "engine/OrbSimulation.h"
#include "platform/MonotonicClock.h"
#include "platform/TimingLog.h"
#include "platform/WindowOcclusion.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {
constexpr double kStep = OrbSimulation::kStep;
// Steps owed after a stall (a busy UI thread, a suspended process) beyond this are
// dropped: the orbs resume from where they were instead of racing to catch up.
constexpr int kMostOwed = OrbFieldTicker::kMostStepsPerWake + 2;
}

OrbFieldTicker::OrbFieldTicker(MonotonicClock &clock, QWidget *field, std::function<void(int)> step)
    : QObject(field), m_clock(clock), m_field(field), m_step(std::move(step))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OrbFieldTicker::onTimer);
    if (lcTiming().isDebugEnabled())
        m_cost = new OrbFieldCost(field, this);
}

OrbFieldTicker::~OrbFieldTicker() = default;

void OrbFieldTicker::setStepsPerWake(int steps)
{
    m_stepsPerWake = std::clamp(steps, 1, kMostStepsPerWake);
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
    if (m_cost)
        m_cost->watch(window);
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
    if (run == m_running)
        return;
    m_running = run;
    qCDebug(lcTiming, "orbs ticking %d %lld", int(run), TimingLog::sinceProcessStart());
    if (run) {
        // The first step comes one step from now, as it did from a repeating timer.
        m_nextStep = m_clock.seconds() + kStep;
        m_stepsPerWake = 1;
        scheduleNext();
    } else {
        m_timer.stop();
    }
}

void OrbFieldTicker::scheduleNext()
{
    // Wake when the last of the next batch of steps is due.
    const double due = m_nextStep + (m_stepsPerWake - 1) * kStep;
    const double wait = (due - m_clock.seconds()) * 1000;
    m_timer.start(std::clamp(int(std::ceil(wait)), 0, m_stepsPerWake * 17));
}

void OrbFieldTicker::onTimer()
{
    ++m_fires;
    const double now = m_clock.seconds();
    if (now - m_nextStep > kMostOwed * kStep)
        m_nextStep = now - (m_stepsPerWake - 1) * kStep;
    int due = 0;
    // A timer may wake a hair early; a step less than a millisecond away is taken now.
    while (m_nextStep <= now + 0.001 && due < kMostOwed) {
        ++due;
        m_nextStep += kStep;
    }
    const qint64 start = m_cost ? OrbFieldCost::threadCpuNs() : 0;
    if (due > 0)
        m_step(due);
    if (m_cost) {
        m_cost->woke(due);
        m_cost->physics(OrbFieldCost::threadCpuNs() - start);
    }
    // Unless the steps let the field rest.
    if (m_running && !m_timer.isActive())
        scheduleNext();
}
