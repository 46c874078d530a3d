/*
 * Sits as an event filter on the target, which also owns it, and turns drag events into the two
 * callbacks. Enter and move are accepted only when MultiSession can read the data; otherwise they
 * go on to the target. Leave and drop both end the hover.
 */
#include "projects/BoardDropTarget.h"

#include <QDropEvent>
#include <QWidget>

BoardDropTarget::BoardDropTarget(QWidget *target, std::function<void(bool)> onHover,
                                 std::function<bool(const MultiSession::Dropped &)> onDrop)
    : QObject(target), m_onHover(std::move(onHover)), m_onDrop(std::move(onDrop))
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool BoardDropTarget::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *e = static_cast<QDragEnterEvent *>(event);
        if (!MultiSession::read(e->mimeData()))
            return false;
        e->acceptProposedAction();
        m_onHover(true);
        return true;
    }
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(event);
        if (!MultiSession::read(e->mimeData()))
            return false;
        // Each move is answered anew, as Qt asks for acceptance while the drag travels.
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        m_onHover(false);
        return true;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        const auto dropped = MultiSession::read(e->mimeData());
        // Copies: taking the drop may rebuild the widget this filter sits on.
        const auto onHover = m_onHover;
        const auto onDrop = m_onDrop;
        // The hover ends before the drop is handed over, while the target still exists.
        onHover(false);
        // Unreadable data never reaches the callback; it is ignored just like a refused drop.
        if (dropped && onDrop(*dropped))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    default:
        return false;
    }
}
