#include "shell/VisitTiming.h"

#include "platform/TimingLog.h"
#include "shell/MainPane.h"
#include "shell/Sidebar.h"
#include "shell/SidebarRow.h"

#include <QApplication>
#include <QEvent>

namespace {

bool logged()
{
    return lcTiming().isDebugEnabled();
}

} // namespace

void VisitTiming::logRows(const Sidebar &sidebar)
{
    if (!logged())
        return;
    for (AppTab tab : AppTabInfo::allCases) {
        const SidebarRow *row = sidebar.row(tab);
        const QPoint at = row->mapTo(row->window(), row->rect().center());
        qCDebug(lcTiming, "sidebar row %d %d %s", at.x(), at.y(), qPrintable(AppTabInfo::rawValue(tab)));
    }
}

void VisitTiming::asked(AppTab tab)
{
    if (!logged())
        return;
    qCDebug(lcTiming, "visit asked %lld %s", TimingLog::sinceProcessStart(), qPrintable(AppTabInfo::rawValue(tab)));
}

void VisitTiming::built(MainPane *pane)
{
    if (!logged())
        return;
    qCDebug(lcTiming, "visit built %lld", TimingLog::sinceProcessStart());
    m_pane = pane;
    m_painted = false;
    // Screens cover the pane with opaque children: any paint inside it counts.
    qApp->installEventFilter(this);
    // A millisecond's poll, and only until the figures are in: the models need no hook.
    m_poll.setTimerType(Qt::PreciseTimer);
    m_poll.setInterval(1);
    connect(&m_poll, &QTimer::timeout, this, &VisitTiming::pollFigures, Qt::UniqueConnection);
    pollFigures();
    if (m_pane)
        m_poll.start();
}

bool VisitTiming::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::Paint && m_pane && !m_painted && widget
        && (widget == m_pane || m_pane->isAncestorOf(widget))) {
        m_painted = true;
        qApp->removeEventFilter(this);
        // Once the whole window's paint has returned and gone to the screen.
        QTimer::singleShot(0, this, [] { qCDebug(lcTiming, "visit painted %lld", TimingLog::sinceProcessStart()); });
    }
    return false;
}

void VisitTiming::pollFigures()
{
    if (m_pane && m_pane->figuresPending())
        return;
    m_poll.stop();
    if (m_pane)
        qCDebug(lcTiming, "visit figures %lld", TimingLog::sinceProcessStart());
}
