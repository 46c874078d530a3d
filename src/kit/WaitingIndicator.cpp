/*
 * Draws a wheel of fading spokes, driven by one timer that serves two purposes. Showing the widget
 * starts it as a delay; its first timeout turns the wheel on and restarts it at the spoke
 * interval, and hiding stops it. paintEvent draws nothing until then.
 */
#include "kit/WaitingIndicator.h"

#include "style/BrandColor.h"

#include <QPainter>
#include <QPen>
#include <cmath>

WaitingIndicator::WaitingIndicator(QWidget *parent) : QWidget(parent)
{
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &WaitingIndicator::turn);
}

void WaitingIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_spinning = false;
    m_lead = 0;
    m_shown.start();
    m_timer.start(kDelayMs);
}

void WaitingIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
    m_spinning = false;
}

void WaitingIndicator::turn()
{
    if (!m_spinning) {
        m_spinning = true;
        m_timer.start(kTurnMs / kSpokes);
    } else {
        // From the clock, not by counting: a busy UI thread skips spokes, not time.
        m_lead = int(m_shown.elapsed() * kSpokes / kTurnMs % kSpokes);
    }
    update(wheelRect());
}

QRect WaitingIndicator::wheelRect() const
{
    return QRect((width() - kSide) / 2, (height() - kSide) / 2, kSide, kSide);
}

void WaitingIndicator::paintEvent(QPaintEvent *)
{
    if (!m_spinning)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(wheelRect()).center());
    QColor ink = BrandColor::muted().in(this);
    const double outer = kSide / 2.0 - 1.5;
    for (int i = 0; i < kSpokes; ++i) {
        // The lead spoke at full strength, the ones behind it fading.
        const int behind = (m_lead - i + kSpokes) % kSpokes;
        ink.setAlphaF(float(1.0 - 0.75 * behind / (kSpokes - 1)));
        painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        // The quarter turn back puts spoke 0 at the top.
        const double angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(direction * outer * 0.5, direction * outer);
    }
}
