/*
 * Paints a push button's panel from the back forward: fill, hairline edge, then the focus ring,
 * whose bands are worked out from the fill just used.
 */
#include "kit/ButtonLook.h"

#include "kit/FocusRing.h"
#include "style/BrandColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

namespace ButtonLook {

namespace {
constexpr qreal kRadius = 6;
}

void panel(QPainter &painter, const QStyleOption &option, const QWidget *widget)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // One pixel in on each side, which keeps the smoothed edge inside the button's rectangle.
    shape.addRoundedRect(QRectF(option.rect).adjusted(1, 1, -1, -1), kRadius, kRadius);
    const bool enabled = option.state & QStyle::State_Enabled;
    // A disabled button never takes the active fill, even when it is checked.
    const bool active = enabled && (option.state & (QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver));
    const QColor fill = active ? BrandColor::border().in(widget) : BrandColor::panel2().in(widget);
    painter.fillPath(shape, fill);
    painter.strokePath(shape, QPen(BrandColor::border().in(widget), 0.5));
    if (widget && FocusRing::shows(widget))
        FocusRing::paintBands(painter, option.rect, kRadius, FocusRing::bands(fill, BrandColor::bg().in(widget)));
    painter.restore();
}

} // namespace ButtonLook
