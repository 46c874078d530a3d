#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;

// The program's symbols by name ("stopwatch.fill", "zzz", …): our own line icons,
// drawn in one colour at any size. Screens that need a symbol of their own
// register it here under a name of the same kind.
namespace SymbolIcon {

// Every name with an icon, sorted.
QStringList names();
bool has(const QString &name);

// Adds or replaces a symbol; `svgPath` is usually a resource path.
void registerSymbol(const QString &name, const QString &svgPath);

// Draws the symbol filling `rect` (keeping its square shape, centred) in `tint`.
// An unknown name draws nothing and returns false.
bool paint(QPainter &painter, const QString &name, const QRectF &rect, const QColor &tint);

// The symbol `size` logical pixels square, sharp at `devicePixelRatio`.
QPixmap pixmap(const QString &name, const QColor &tint, int size, qreal devicePixelRatio = 1.0);

// An icon holding the usual sizes (16 to 48 px) in one tint.
QIcon icon(const QString &name, const QColor &tint);

}
