/*
 * Builds one rounded path from the widget's current size at each paint, then fills and strokes it,
 * skipping whichever colour is absent.
 */
#include "kit/RoundedBox.h"

#include <QPainter>
#include <QPainterPath>

RoundedBox::RoundedBox(qreal radius, std::optional<AdaptiveColor> fill, std::optional<AdaptiveColor> outline,
                           QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_fill(std::move(fill))
    , m_outline(std::move(outline))
{
}

void RoundedBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The 0.5 wide pen is centred on the path, so 0.25 is what keeps its outer half inside.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), m_radius, m_radius);
    if (m_fill)
        p.fillPath(shape, m_fill->in(this));
    if (m_outline)
        p.strokePath(shape, QPen(m_outline->in(this), 0.5));
}
