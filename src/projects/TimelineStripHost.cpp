/*
 * Creates the timeline strip on opening and passes it the board's projects and height limit from
 * then on. One event filter watches two widgets: a resize of the board sets a new limit, and a
 * layout request on the strip is announced as a possible height change.
 */
#include "projects/TimelineStripHost.h"

#include "models/BoardSnapshotModel.h"
#include "projects/ProjectTimelineStrip.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

// Owned by the slot, so it goes when the slot does.
TimelineStripHost::TimelineStripHost(BoardSnapshotModel &data, QWidget *slot, QWidget *board,
                                     std::function<int()> maxHeight, SessionLogService *logs)
    : QObject(slot), m_data(data), m_slot(slot), m_maxHeight(std::move(maxHeight)), m_logs(logs)
{
    connect(&data, &BoardSnapshotModel::changed, this, &TimelineStripHost::onChanged);
    board->installEventFilter(this);
}

ProjectTimelineStrip *TimelineStripHost::strip() const
{
    return m_strip;
}

bool TimelineStripHost::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_strip)
        return QObject::eventFilter(watched, event);
    if (watched == m_strip) {
        // The strip asks its layout again after anything that changes its size hint.
        if (event->type() == QEvent::LayoutRequest)
            Q_EMIT heightChanged();
    } else if (event->type() == QEvent::Resize) {
        m_strip->setMaxHeight(m_maxHeight());
    }
    // Events are only observed here and still reach their widget.
    return QObject::eventFilter(watched, event);
}

void TimelineStripHost::setOpen(bool open)
{
    m_open = open;
    if (!open)
        return;
    // A fresh strip each time: the scale starts at Month on every opening.
    delete m_strip;
    m_strip = new ProjectTimelineStrip(m_logs, m_slot);
    m_strip->setMaxHeight(m_maxHeight());
    m_strip->setProjects(m_data.snapshot().projects);
    // The slot must have its layout before the first opening.
    m_slot->layout()->addWidget(m_strip);
    m_strip->installEventFilter(this);
    connect(m_strip, &ProjectTimelineStrip::rebuilt, this, &TimelineStripHost::heightChanged);
    // Sent last, so listeners find the strip filled, connected and in the layout.
    Q_EMIT stripMade();
}

void TimelineStripHost::onChanged()
{
    // A closed strip is left alone, since the next opening reads the snapshot afresh.
    if (m_strip && m_open)
        m_strip->setProjects(m_data.snapshot().projects);
}
