#include "kit/ArrowStops.h"

#include "kit/FocusPlace.h"

#include <QKeyEvent>
#include <QWidget>

ArrowStops::ArrowStops(QObject *parent) : QObject(parent) {}

void ArrowStops::add(QWidget *widget)
{
    m_widgets.removeIf([](const QPointer<QWidget> &gone) { return gone.isNull(); });
    if (!m_widgets.isEmpty() && m_widgets.constLast())
        QWidget::setTabOrder(m_widgets.constLast(), widget);
    m_widgets << widget;
    widget->installEventFilter(this);
    widget->setFocusPolicy(m_stop ? Qt::ClickFocus : Qt::StrongFocus);
    if (!m_stop)
        m_stop = widget;
    // A stop deleted with new data (a chart row that went) would leave the run with
    // none, out of Tab's reach: the first one left takes its place.
    // A widget announces its end while guards still point at it.
    connect(widget, &QObject::destroyed, this, [this, widget] {
        if (m_stop && m_stop != widget)
            return;
        m_stop = nullptr;
        for (const QPointer<QWidget> &other : std::as_const(m_widgets))
            if (other && other != widget) {
                setStop(other);
                return;
            }
    });
}

void ArrowStops::clear()
{
    for (const QPointer<QWidget> &widget : std::as_const(m_widgets))
        if (widget)
            widget->removeEventFilter(this);
    m_widgets.clear();
    m_stop = nullptr;
}

QWidget *ArrowStops::stop() const
{
    return m_stop;
}

void ArrowStops::setStop(QWidget *widget)
{
    if (m_stop == widget)
        return;
    if (m_stop)
        m_stop->setFocusPolicy(Qt::ClickFocus);
    m_stop = widget;
    widget->setFocusPolicy(Qt::StrongFocus);
}

QWidget *ArrowStops::neighbour(QWidget *from, int key) const
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &widget : m_widgets)
        if (widget && widget->isVisible() && widget->isEnabled())
            shown << widget;
    const qsizetype at = shown.indexOf(from);
    if (shown.isEmpty() || at < 0)
        return nullptr;
    switch (key) {
    case Qt::Key_Home:
        return shown.constFirst();
    case Qt::Key_End:
        return shown.constLast();
    case Qt::Key_Up:
    case Qt::Key_Left:
        return shown.value(at - 1);
    case Qt::Key_Down:
    case Qt::Key_Right:
        return shown.value(at + 1);
    default:
        return nullptr;
    }
}

bool ArrowStops::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn) {
        setStop(widget);
    } else if (event->type() == QEvent::Hide && widget == m_stop && widget->window()->isVisible()) {
        // The stop must stay reachable: the next shown one takes its place. A window
        // that closes hides the run one by one, each passing the stop on to the next,
        // and would bring it back with the last one as the stop.
        for (const QPointer<QWidget> &other : std::as_const(m_widgets))
            if (other && other != widget && other->isVisible()) {
                setStop(other);
                break;
            }
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (QWidget *next = neighbour(widget, key->key())) {
            FocusPlace::give(next);
            return true;
        }
        // At an end the arrow stays in the run rather than wandering off.
        return neighbour(widget, Qt::Key_Home) != nullptr && key->key() >= Qt::Key_Left && key->key() <= Qt::Key_Down;
    }
    return false;
}
