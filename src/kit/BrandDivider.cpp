/*
 * Gets its line by fixing one dimension at a single pixel, letting the layout stretch the other,
 * and filling the whole of the resulting rectangle.
 */
#include "kit/BrandDivider.h"

#include "style/BrandColor.h"

#include <QPainter>

BrandDivider::BrandDivider(Qt::Orientation orientation, QWidget *parent) : QWidget(parent)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void BrandDivider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), BrandColor::border().in(this));
}
