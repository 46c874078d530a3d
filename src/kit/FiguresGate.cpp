#include "kit/FiguresGate.h"

#include "kit/WaitingIndicator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStackedLayout>
#include <QWidget>

// The content area while it waits, which knows whether it has been on screen.
class FiguresGate::WaitingArea : public WaitingIndicator
{
public:
    using WaitingIndicator::WaitingIndicator;
    bool painted() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        m_painted = true;
        WaitingIndicator::paintEvent(event);
    }

private:
    bool m_painted = false;
};

namespace {

const QEvent::Type kRevealEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

FiguresGate::FiguresGate(QWidget *screen) : QObject(screen)
{
    m_pages = new QStackedLayout(screen);
    m_waiting = new WaitingArea(screen);
    // Said to assistive technology, as the empty area says it to the eye.
    m_waiting->setAccessibleName(QStringLiteral("Waiting for figures"));
    m_body = new QWidget(screen);
    m_pages->addWidget(m_waiting);
    m_pages->addWidget(m_body);
    m_pages->setCurrentWidget(m_waiting);
    screen->installEventFilter(this);
}

bool FiguresGate::eventFilter(QObject *watched, QEvent *event)
{
    // Styled while the screen is built, before its first paint, rather than in the
    // turn that shows the figures.
    if (event->type() == QEvent::Show && !m_ready)
        m_body->ensurePolished();
    return QObject::eventFilter(watched, event);
}

void FiguresGate::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    if (!ready)
        m_pages->setCurrentWidget(m_waiting);
    else if (m_waiting->painted())
        // Behind any repaint already asked for (repaints are posted at low priority
        // too): the screen's layout and first paint then come in the turn after.
        QCoreApplication::postEvent(this, new QEvent(kRevealEvent), Qt::LowEventPriority);
    else
        revealLaidOut();
}

void FiguresGate::revealLaidOut()
{
    reveal();
    // Laid out at once, as a screen shown with its figures is: a check or a grab that
    // follows in the same turn finds every part in place. Never from a posted reveal:
    // this flush would take the repaints posted meanwhile into the same turn.
    if (m_body->isVisible())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool FiguresGate::event(QEvent *event)
{
    if (event->type() != kRevealEvent)
        return QObject::event(event);
    reveal();
    return true;
}

void FiguresGate::reveal()
{
    if (!m_ready || m_pages->currentWidget() == m_body)
        return;
    m_pages->setCurrentWidget(m_body);
}
