#pragma once

#include <QRect>
#include <QStyle>

class QPainter;
class QStyleOptionSlider;
class QWidget;

// The program's scroll bar: a thin rounded thumb on a faint track, no arrow
// buttons, in the colours of the surface it sits on.
namespace ScrollBarLook {

constexpr int kExtent = 10;
constexpr int kMinimumThumb = 28;

QRect rect(const QStyleOptionSlider &option, QStyle::SubControl sub);
void paint(const QStyleOptionSlider &option, QPainter &painter, const QWidget *widget);

} // namespace ScrollBarLook
