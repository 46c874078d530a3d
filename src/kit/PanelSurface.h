#pragma once

#include <QColor>
#include <QRectF>

class QWidget;

class AdaptiveColor;
class QPainter;

// The rounded card surface of the screens: a fill with a hairline of the border
// colour just inside its edge, both resolved where it is drawn.
namespace PanelSurface {
void paint(QPainter &painter, const QRectF &rect, qreal radius, const QWidget *where);
void paint(QPainter &painter, const QRectF &rect, qreal radius, const QWidget *where, const AdaptiveColor &fill);
// The focus ring of a painted control, inside `widget`'s rectangle, when FocusRing shows it.
void focusRing(QPainter &painter, const QWidget *widget, qreal radius, const QColor &color);
}

