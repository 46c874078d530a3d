#pragma once

#include <QColor>

class QPainter;
class QRectF;

// The two drawings of the idle-return prompt that the brand tokens do not
// provide yet: the gradient strip and the waving-hand symbol.
namespace IdleReturnPromptStyle {

// The brand gradient (amber, green, blue, purple) from leading to trailing edge.
void paintGradientBar(QPainter &painter, const QRectF &rect);

// A waving hand in one colour, filling `rect`.
void paintWavingHand(QPainter &painter, const QRectF &rect, const QColor &tint);

} // namespace IdleReturnPromptStyle
