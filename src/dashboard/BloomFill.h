#pragma once

#include "engine/TimeResults.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>

class QPainter;
class QPainterPath;

// Where the blooms of a project's further apps sit, in unit coordinates of the
// painted area (origin top-left).
namespace ProjectAppearance {
QList<QPointF> centers(int secondaryCount);
}

// A project worked on in several apps: the main app's colour fills the area and
// each further app adds a soft radial bloom of its own colour at its own point.
// Colours are resolved when painting, against the appearance where `where` draws.
namespace BloomFill {

// The bloom of one further app over `area`, centred at `unitCenter`.
QRadialGradient bloom(const QRectF &area, const QPointF &unitCenter, const QColor &color);

// Fills `area` clipped to `clip` (the whole area when empty).
void paint(QPainter &painter, const QRectF &area, const QList<AppShare> &apps, const QObject *where,
           const QPainterPath &clip);

}
