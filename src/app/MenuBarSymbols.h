#pragma once

#include <QColor>
#include <QString>

class QPainter;

// Line drawings for the symbol names the tray uses, in one stroke style, drawn into a
// square of `size` logical pixels. A name it does not know draws a plain ring.
namespace MenuBarSymbols {

void draw(QPainter &painter, const QString &name, const QColor &tint, int size);

} // namespace MenuBarSymbols
