#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

// Text whose digits all take the width of the widest digit, so figures that tick
// or stand in a column do not jitter. Qt 6.4 cannot ask the font for tabular
// figures, so the digits are placed one by one.
namespace TabularText {
qreal width(const QFont &font, const QString &text);
// Draws with its baseline at `baseline.y()`, starting at `baseline.x()`.
void draw(QPainter &painter, const QPointF &baseline, const QString &text);
}
