#include "kit/FiguresGate.h"

#include <QCoreApplication>
#include <QStackedLayout>
#include <QWidget>

FiguresGate::FiguresGate(QWidget *screen) : QObject(screen)
{
    m_pages = new QStackedLayout(screen);
    m_waiting = new QWidget(screen);
    // Said to assistive technology, as the empty area says it to the eye.
    m_waiting->setAccessibleName(QStringLiteral("Waiting for figures"));
    m_body = new QWidget(screen);
    m_pages->addWidget(m_waiting);
    m_pages->addWidget(m_body);
    m_pages->setCurrentWidget(m_waiting);
}

void FiguresGate::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    m_pages->setCurrentWidget(ready ? m_body : m_waiting);
    // Laid out at once, as a screen shown with its figures is: a check or a grab that
    // follows in the same turn finds every part in place.
    if (ready && m_body->isVisible())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}
