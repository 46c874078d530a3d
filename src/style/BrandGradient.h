#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QRectF>

// The brand gradient: amber, green, blue, purple, evenly spaced.
namespace BrandGradient {

const QList<QColor> &stops();

// Across `rect` from the leading edge to the trailing one, which is the right
// edge in a right-to-left layout.
QLinearGradient linear(const QRectF &rect, Qt::LayoutDirection direction = Qt::LeftToRight);

}
