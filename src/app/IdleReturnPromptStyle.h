#pragma once

#include <QColor>
#include <QFont>

class QPainter;
class QRectF;
class QWidget;

// The brand colours, type sizes and drawings the idle-return prompt uses, kept
// in one place so the prompt moves to the shared brand tokens in one step.
// Adaptive colours resolve for the appearance in force where they are drawn.
namespace IdleReturnPromptStyle {

enum class Color { Bg, Panel, Text, Muted, Amber, Red };
QColor color(Color token, const QWidget *where);

enum class Font { H1, H2, Body, Caption };
QFont font(Font token);

// The brand gradient (amber, green, blue, purple) from leading to trailing edge.
void paintGradientBar(QPainter &painter, const QRectF &rect);

// A waving hand in one colour, filling `rect`.
void paintWavingHand(QPainter &painter, const QRectF &rect, const QColor &tint);

} // namespace IdleReturnPromptStyle
