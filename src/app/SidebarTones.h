#pragma once

#include "data/AdaptiveColor.h"

#include <QColor>
#include <QPainter>
#include <QString>

// What the sidebar draws beyond the brand tokens: its plain stand-in for a
// translucent material, and line drawings standing in for the symbol library.
namespace SidebarTones {
// A shade off the window's background, in each appearance.
const AdaptiveColor &sidebarBackground();

// The symbol `name` at `size` pixels, centred in `rect`; an unknown name draws nothing.
void drawSymbol(QPainter &painter, const QString &name, const QRectF &rect, qreal size, const QColor &color,
                bool bold = false);
}
