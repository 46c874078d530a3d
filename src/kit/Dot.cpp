/*
 * Fills an ellipse over the widget's fixed square, calling the stored colour function at each
 * paint, so that function must never be empty.
 */
#include "kit/Dot.h"

#include <QPainter>

Dot::Dot(int size, Color color, QWidget *parent) : QWidget(parent), m_color(std::move(color))
{
    setFixedSize(size, size);
}

void Dot::setColor(Color color)
{
    m_color = std::move(color);
    update();
}

void Dot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color(this));
    painter.drawEllipse(QRectF(rect()));
}
