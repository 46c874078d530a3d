/*
 * Draws a check box's indicator from the style option's state flags: the box, then its mark, then
 * the focus ring. The painter's state is saved and restored around it all.
 */
#include "kit/CheckBoxLook.h"

#include "kit/FocusRing.h"
#include "style/BrandColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace CheckBoxLook {

void indicator(QPainter &painter, const QStyleOption &option, const QWidget *widget)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool enabled = option.state & QStyle::State_Enabled;
    // The partly checked state counts as on: it takes the same amber fill but gets a dash below,
    // not a tick.
    const bool on = option.state & (QStyle::State_On | QStyle::State_NoChange);
    QColor fill = on ? QColor(BrandColor::amber()) : BrandColor::panel2().in(widget);
    if (!enabled)
        fill.setAlphaF(0.5);
    painter.setPen(on ? Qt::NoPen : QPen(BrandColor::border().in(widget), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 4, 4);
    if (on) {
        // The tick reads on amber in either appearance in the near-black of the highlight's text.
        painter.setPen(QPen(QColor(0x1C, 0x1C, 0x1E), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QRectF r = box.adjusted(3, 3, -3, -3);
        QPainterPath mark;
        if (option.state & QStyle::State_NoChange) {
            mark.moveTo(r.left(), r.center().y());
            mark.lineTo(r.right(), r.center().y());
        } else {
            // In a 16 px indicator r spans 3.5 to 12.5, so the tick runs from (3.5, 8) down to
            // about (6.9, 12.5) and up to (12.5, 3.5).
            mark.moveTo(r.left(), r.center().y());
            mark.lineTo(r.left() + r.width() * 0.38, r.bottom());
            mark.lineTo(r.right(), r.top());
        }
        painter.drawPath(mark);
    }
    // The ring lies 2 px outside the box, so its radius is 4 + 2. Without a widget there is no
    // ring.
    if (widget && FocusRing::shows(widget))
        FocusRing::paint(painter, box.adjusted(-2, -2, 2, 2), 6);
    painter.restore();
}

} // namespace CheckBoxLook
