/*
 * Paints a card in layers, the fill first, then the leading stripe, then the outline, with one
 * rounded path shaping all three. The setters only store values and ask for a repaint. Fill and
 * border colours are resolved against the widget at each paint.
 */
#include "kit/CardFrame.h"

#include "style/BrandColor.h"

#include <QPainter>
#include <QPainterPath>

CardFrame::CardFrame(qreal radius, qreal borderWidth, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_borderWidth(borderWidth)
{
}

void CardFrame::setStripe(const QColor &color, qreal width)
{
    m_stripe = color;
    m_stripeWidth = width;
    update();
}

void CardFrame::setFill(const AdaptiveColor &fill)
{
    m_fill = fill;
    update();
}

void CardFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is drawn inside the card's edge.
    const qreal inset = m_borderWidth / 2;
    // A pen straddles its path, so half its width comes off each side: with a border of 1, a 100
    // px wide card gets a path from 0.5 to 99.5 and the stroke ends at the widget's edge.
    const QRectF shape = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(shape, m_radius, m_radius);
    p.fillPath(path, (m_fill ? *m_fill : BrandColor::panel()).in(this));
    if (m_stripeWidth > 0) {
        p.save();
        p.setClipPath(path);
        p.fillRect(QRectF(0, 0, m_stripeWidth, height()), m_stripe);
        p.restore();
    }
    if (m_borderWidth > 0) {
        p.setPen(QPen(BrandColor::border().in(this), m_borderWidth));
        p.drawPath(path);
    }
}
