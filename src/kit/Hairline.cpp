/*
 * Fixes the widget's height from the shape and fills one rectangle per paint, asking the colour
 * function anew each time.
 */
#include "kit/Hairline.h"

#include <QPainter>

Hairline::Hairline(Shape shape, Color color, QWidget *parent)
    : QWidget(parent), m_shape(shape), m_color(std::move(color))
{
    setFixedHeight(shape.height);
}

void Hairline::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(QRectF(0, m_shape.y, width(), m_shape.thickness), m_color(this));
}
