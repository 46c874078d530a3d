/*
 * Draws combo boxes and spin boxes from their style options. Both start with panel() and add their
 * arrows on top. spinBoxRect() is the one source of the steppers' geometry, and spinBox() centres
 * its chevrons in those same rectangles.
 */
#include "kit/FieldLook.h"

#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"

#include <QPainter>
#include <QAbstractSpinBox>
#include <QPainterPath>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

namespace {

constexpr qreal kChevron = 9;

// A small open chevron pointing up or down, centred in `box`.
void chevron(QPainter &painter, const QRectF &box, bool up, const QColor &color)
{
    // The chevron is 9 wide and 4.5 tall. As y grows downwards, an up chevron centred on (9, 6)
    // runs from (4.5, 8.25) to its tip at (9, 3.75) and back down to (13.5, 8.25).
    const QPointF c = box.center();
    const qreal w = kChevron / 2;
    const qreal h = kChevron / 4;
    QPainterPath path;
    path.moveTo(c.x() - w, c.y() + (up ? h : -h));
    path.lineTo(c.x(), c.y() + (up ? -h : h));
    path.lineTo(c.x() + w, c.y() + (up ? h : -h));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

QColor ink(const QStyleOption &option, const QWidget *widget)
{
    return (option.state & QStyle::State_Enabled ? BrandColor::muted() : BrandColor::hint()).in(widget);
}

}

namespace FieldLook {

void panel(QPainter &painter, const QRect &rect, const QStyleOption &option, const QWidget *widget)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // Both flags are needed, so a disabled field gets no ring even if it is marked as focused.
    const bool focused = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Enabled);
    painter.setBrush(BrandColor::panel2().in(widget));
    painter.setPen(QPen(focused ? BrandColor::blue() : BrandColor::border().in(widget), focused ? 1.5 : 1));
    // The 1.5 px ring reaches 0.75 to each side of its path. With the path moved in to 1.0 its
    // outer edge is at 0.25; left at 0.5 it would spill past the rectangle and could be cut off.
    const QRectF edge = focused ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box;
    painter.drawRoundedRect(edge, kRadius, kRadius);
    painter.restore();
}

void comboBox(QPainter &painter, const QStyleOptionComboBox &option, const QWidget *widget)
{
    panel(painter, option.rect, option, widget);
    // QRect::right() is the last pixel inside: in a 100 px wide field starting at 0 it is 99, so
    // the arrow's area covers 81 to 98 and leaves the edge pixel free.
    const QRect arrow(option.rect.right() - kButtonWidth, option.rect.top(), kButtonWidth, option.rect.height());
    const qreal s = 10;
    SymbolIcon::paint(painter, QStringLiteral("chevron.down"),
                      QRectF(arrow.center().x() - s / 2 + 0.5, arrow.center().y() - s / 2 + 0.5, s, s),
                      ink(option, widget));
}

QRect spinBoxRect(const QStyleOptionSpinBox &option, QStyle::SubControl sub)
{
    const QRect &r = option.rect;
    const bool buttons = option.buttonSymbols != QAbstractSpinBox::NoButtons;
    const int buttonWidth = buttons ? kButtonWidth : 0;
    switch (sub) {
    case QStyle::SC_SpinBoxFrame:
        return r;
    case QStyle::SC_SpinBoxEditField:
        // In a 100 px wide field with steppers the text gets 6 to 79, which ends just short of the
        // buttons at 81. Without steppers it runs on to 97.
        return r.adjusted(6, 1, -buttonWidth - 2, -1);
    case QStyle::SC_SpinBoxUp:
        // The two steppers meet without overlap inside the frame's edge. At a height of 25 the
        // upper takes rows 1 to 11 and the lower rows 12 to 23, so an odd pixel goes to the lower
        // one.
        return buttons ? QRect(r.right() - buttonWidth, r.top() + 1, buttonWidth, r.height() / 2 - 1) : QRect();
    case QStyle::SC_SpinBoxDown:
        return buttons ? QRect(r.right() - buttonWidth, r.top() + r.height() / 2, buttonWidth, r.height() - r.height() / 2 - 1)
                       : QRect();
    default:
        return {};
    }
}

void spinBox(QPainter &painter, const QStyleOptionSpinBox &option, const QWidget *widget)
{
    panel(painter, option.rect, option, widget);
    if (option.buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    // In a disabled field ink() is already the hint colour, so both chevrons look faint whatever
    // stepEnabled says.
    const QColor enabled = ink(option, widget);
    const QColor disabled = BrandColor::hint().in(widget);
    // Each chevron is moved 1 px towards the middle, which brings the pair closer together.
    chevron(painter, QRectF(spinBoxRect(option, QStyle::SC_SpinBoxUp)).translated(0, 1), true,
            option.stepEnabled & QAbstractSpinBox::StepUpEnabled ? enabled : disabled);
    chevron(painter, QRectF(spinBoxRect(option, QStyle::SC_SpinBoxDown)).translated(0, -1), false,
            option.stepEnabled & QAbstractSpinBox::StepDownEnabled ? enabled : disabled);
}

} // namespace FieldLook
