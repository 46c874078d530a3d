/*
 * Queues work behind a widget's first paint, with a timer as fallback. A Watch, owned by the
 * widget and so deleted with it, filters the widget's events; whichever trigger comes first
 * reaches fire(), which runs the work and retires the Watch.
 */
#include "kit/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace AfterFirstPaint {

namespace {

class Watch : public QObject
{
public:
    Watch(QWidget *widget, std::function<void()> work, int fallbackMs)
        : QObject(widget), m_work(std::move(work))
    {
        widget->installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, [this] { fire(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Seen before the paint itself: the work is queued behind it and its flush.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { fire(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void fire()
    {
        if (!m_work)
            return;
        parent()->removeEventFilter(this);
        // Emptied before the call, so a second queued timer finds nothing to run. The local copy
        // keeps the callable alive even if the work deletes the widget, and this Watch with it.
        const auto work = std::exchange(m_work, nullptr);
        deleteLater();
        work();
    }

    std::function<void()> m_work;
};

} // namespace

void run(QWidget *widget, std::function<void()> work, int fallbackMs)
{
    new Watch(widget, std::move(work), fallbackMs);
}

} // namespace AfterFirstPaint
