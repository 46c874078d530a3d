#include "kit/RoundedPanel.h"

#include "style/BrandColor.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
// The part of a card of `size` that neither a rounded corner nor the hairline edge
// touches: a repaint that stays in it (a drifting orb, a moving chart) has no corner
// to cut and needs no antialiased outline.
QRegion plainInside(const QRect &rect, qreal radius)
{
    const int corner = int(std::ceil(radius)) + 1;
    QRegion inside(rect.adjusted(1, 1, -1, -1));
    inside -= QRect(rect.left(), rect.top(), corner, corner);
    inside -= QRect(rect.right() - corner + 1, rect.top(), corner, corner);
    inside -= QRect(rect.left(), rect.bottom() - corner + 1, corner, corner);
    inside -= QRect(rect.right() - corner + 1, rect.bottom() - corner + 1, corner, corner);
    return inside;
}

// Drawn above the content: the background outside the rounded edge, then the edge.
class CornerFrame : public QWidget
{
public:
    CornerFrame(qreal radius, QWidget *parent) : QWidget(parent), m_radius(radius)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const QRectF edge = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
        m_inside = QPainterPath();
        m_inside.addRoundedRect(edge, m_radius, m_radius);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        // Subtracting paths is costly; done once per size, not at every repaint.
        m_corners = outside.subtracted(m_inside);
        m_plain = plainInside(rect(), m_radius);
    }

    void paintEvent(QPaintEvent *event) override
    {
        if ((event->region() - m_plain).isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(m_corners, BrandColor::bg().in(this));
        p.setPen(QPen(BrandColor::border().in(this), 0.5));
        p.drawPath(m_inside);
    }

private:
    qreal m_radius;
    QPainterPath m_inside;
    QPainterPath m_corners;
    QRegion m_plain;
};
} // namespace

RoundedPanel::RoundedPanel(qreal radius, QWidget *parent)
    : QWidget(parent), m_radius(radius)
{
    m_frame = new CornerFrame(radius, this);
}

void RoundedPanel::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    if ((event->region() - plainInside(rect(), m_radius)).isEmpty()) {
        p.fillRect(rect(), BrandColor::panel().in(this));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(card, BrandColor::panel().in(this));
}

void RoundedPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_frame->setGeometry(rect());
    m_frame->raise();
}

void RoundedPanel::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // Newly added content goes under the corners.
    if (event->added() && m_frame && event->child() != m_frame)
        m_frame->raise();
}
