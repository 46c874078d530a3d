/*
 * Reserves a whole number of pixels in the layout but paints the gradient at the exact height.
 */
#include "kit/BrandGradientBar.h"

#include "style/BrandGradient.h"

#include <QPainter>
#include <QtMath>

BrandGradientBar::BrandGradientBar(qreal height, QWidget *parent)
    : QWidget(parent)
    , m_height(qMax<qreal>(0, height))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qCeil(m_height));
    // A height of 2.5 gets a 3-pixel row that the strip may not cover, so only a whole height may
    // claim to be opaque.
    setAttribute(Qt::WA_OpaquePaintEvent, qFuzzyCompare(m_height, qreal(qCeil(m_height))));
}

QSize BrandGradientBar::sizeHint() const
{
    return QSize(0, qCeil(m_height));
}

QSize BrandGradientBar::minimumSizeHint() const
{
    return QSize(0, qCeil(m_height));
}

void BrandGradientBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF strip(0, 0, width(), m_height);
    p.fillRect(strip, BrandGradient::linear(strip, layoutDirection()));
}
