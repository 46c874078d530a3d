#include "kit/ReadingOrder.h"

#include <QChildEvent>
#include <QLayout>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace {

void addRead(QWidget *widget, QList<QWidget *> &out);

void addLaidOut(const QLayout *layout, QList<QWidget *> &out, QSet<const QWidget *> &placed)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget()) {
            placed.insert(widget);
            addRead(widget, out);
        } else if (const QLayout *inner = item->layout()) {
            addLaidOut(inner, out, placed);
        }
    }
}

void addRead(QWidget *widget, QList<QWidget *> &out)
{
    out << widget;
    // A widget that hands its focus to one inside it (a spin box to its line edit) is one
    // stop with its own order inside; a scroll area's viewport hands it out, to its area.
    if (widget->isAncestorOf(widget->focusProxy()))
        return;
    QSet<const QWidget *> placed;
    if (const QLayout *layout = widget->layout())
        addLaidOut(layout, out, placed);
    QList<QWidget *> free;
    for (QObject *child : widget->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && !placed.contains(w))
            free << w;
    }
    // Ties keep the stacking order: what lies over another is read after it.
    std::stable_sort(free.begin(), free.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (QWidget *w : std::as_const(free))
        addRead(w, out);
}

} // namespace

ReadingOrder::ReadingOrder(QWidget *container) : QObject(container), m_container(container)
{
    arrangeSoon();
}

bool ReadingOrder::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent *>(event)->child()->isWidgetType())
        arrangeSoon();
    return false;
}

void ReadingOrder::arrangeSoon()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            arrange();
        },
        Qt::QueuedConnection);
}

QList<QWidget *> ReadingOrder::of(QWidget *container)
{
    QList<QWidget *> read;
    addRead(container, read);
    return read;
}

void ReadingOrder::arrange()
{
    ++m_arrangements;
    QWidget *previous = nullptr;
    for (QWidget *widget : of(m_container)) {
        // Every widget is watched, as any of them may be given a new part.
        widget->installEventFilter(this);
        // Qt keeps a widget that takes no focus out of reordering; it is never a stop.
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
