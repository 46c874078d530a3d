/*
 * Computes where a scroll bar's parts lie and paints it, keeping no state: geometry comes from the
 * style option alone. thumb() turns range, page step and position into a start and a length, and
 * rect() divides the bar by that pair. paint() takes the thumb from rect() too, so what is drawn
 * lies within the rectangle reported for it.
 */
#include "kit/ScrollBarLook.h"

#include "style/BrandColor.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

constexpr qreal kInset = 2;

// The thumb's start and length along the bar.
std::pair<int, int> thumb(const QStyleOptionSlider &option)
{
    const bool horizontal = option.orientation == Qt::Horizontal;
    const int length = horizontal ? option.rect.width() : option.rect.height();
    // Widened first, as the difference of two ints can overflow an int.
    const qint64 range = qint64(option.maximum) - option.minimum;
    // With no range the thumb fills the bar. Otherwise it takes the page's share of the whole:
    // length 200, page 100 and range 300 give 200 * 100 / 400 = 50, raised to the minimum if below
    // it.
    int size = length;
    if (range > 0)
        size = int(std::max<qint64>(ScrollBarLook::kMinimumThumb,
                                    qint64(length) * option.pageStep / (range + option.pageStep)));
    // On a bar shorter than the minimum thumb, the travel passed on below would otherwise be
    // negative.
    size = std::min(size, length);
    const int start = QStyle::sliderPositionFromValue(option.minimum, option.maximum, option.sliderPosition,
                                                      length - size, option.upsideDown);
    return {start, size};
}

QRect along(const QStyleOptionSlider &option, int start, int size)
{
    const QRect &r = option.rect;
    return option.orientation == Qt::Horizontal ? QRect(r.x() + start, r.y(), size, r.height())
                                                : QRect(r.x(), r.y() + start, r.width(), size);
}

}

namespace ScrollBarLook {

QRect rect(const QStyleOptionSlider &option, QStyle::SubControl sub)
{
    const auto [start, size] = thumb(option);
    const int length = option.orientation == Qt::Horizontal ? option.rect.width() : option.rect.height();
    switch (sub) {
    case QStyle::SC_ScrollBarGroove:
        return option.rect;
    case QStyle::SC_ScrollBarSlider:
        return along(option, start, size);
    case QStyle::SC_ScrollBarSubPage:
        return along(option, 0, start);
    case QStyle::SC_ScrollBarAddPage:
        // The rest of the bar: length 200 with a thumb of 50 at 60 leaves 90, starting at 110.
        return along(option, start + size, length - start - size);
    default: // no arrow buttons, no first and last buttons
        return {};
    }
}

void paint(const QStyleOptionSlider &option, QPainter &painter, const QWidget *widget)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor track = BrandColor::border().in(widget);
    track.setAlphaF(track.alphaF() * 0.35);
    const QRectF groove = QRectF(option.rect).adjusted(kInset, kInset, -kInset, -kInset);
    const qreal grooveRadius = std::min(groove.width(), groove.height()) / 2;
    painter.setBrush(track);
    painter.drawRoundedRect(groove, grooveRadius, grooveRadius);

    if (option.maximum > option.minimum) {
        // The state flags concern the whole bar; the sub-control test narrows them to the thumb.
        const bool pressed = (option.state & QStyle::State_Sunken) && (option.activeSubControls & QStyle::SC_ScrollBarSlider);
        const bool hovered = (option.state & QStyle::State_MouseOver) && (option.activeSubControls & QStyle::SC_ScrollBarSlider);
        const QColor thumbColor = (pressed || hovered ? BrandColor::muted() : BrandColor::hint()).in(widget);
        const QRectF box = QRectF(rect(option, QStyle::SC_ScrollBarSlider)).adjusted(kInset, kInset, -kInset, -kInset);
        const qreal radius = std::min(box.width(), box.height()) / 2;
        painter.setBrush(thumbColor);
        painter.drawRoundedRect(box, radius, radius);
    }
    painter.restore();
}

} // namespace ScrollBarLook
