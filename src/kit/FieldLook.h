#pragma once

#include <QRect>
#include <QStyle>

class QPainter;
class QStyleOption;
class QStyleOptionComboBox;
class QStyleOptionSpinBox;
class QWidget;

// The program's fields: a rounded fill with a hairline edge, the brand's blue ring
// while focused, and muted chevrons where a field opens a list or steps its value,
// the same shape as the period and view pickers.
namespace FieldLook {

constexpr qreal kRadius = 6;
constexpr int kButtonWidth = 18;
// Between a line edit's edge and its text, beyond the frame.
constexpr int kTextInset = 4;

// The field's body, with its ring when focused.
void panel(QPainter &painter, const QRect &rect, const QStyleOption &option, const QWidget *widget);
void comboBox(QPainter &painter, const QStyleOptionComboBox &option, const QWidget *widget);
void spinBox(QPainter &painter, const QStyleOptionSpinBox &option, const QWidget *widget);
// Where the up and down steppers of a spin box sit: the right end, one above the other.
QRect spinBoxRect(const QStyleOptionSpinBox &option, QStyle::SubControl sub);

} // namespace FieldLook
