#include "kit/RoundedPanel.h"

#include "style/BrandColor.h"

#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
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
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF edge = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
        QPainterPath inside;
        inside.addRoundedRect(edge, m_radius, m_radius);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        p.fillPath(outside.subtracted(inside), BrandColor::bg().in(this));
        p.setPen(QPen(BrandColor::border().in(this), 0.5));
        p.drawPath(inside);
    }

private:
    qreal m_radius;
};
} // namespace

RoundedPanel::RoundedPanel(qreal radius, QWidget *parent)
    : QWidget(parent), m_radius(radius)
{
    m_frame = new CornerFrame(radius, this);
}

void RoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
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
