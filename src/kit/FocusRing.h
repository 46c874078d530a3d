#pragma once

#include <QColor>
#include <QRectF>
#include <Qt>

class QPainter;
class QStyleOptionViewItem;
class QWidget;

// The one rule for every painted control and list: the focus ring shows whenever
// the last input was the keyboard, including focus the program places after a key
// (a sheet opened by a key, the focus given back when it closes), and never after
// a click. A window that opens before any key shows none, where a ring on the
// first control reads as a selection.
namespace FocusRing {

inline bool forReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Whether focus arriving for `reason` shows its ring, given the last input.
bool forFocusIn(Qt::FocusReason reason);
// Whether the user last pressed a key rather than a mouse button.
bool lastInputKeyboard();

// Starts following how focus moves in the whole program, and keeps every plain
// scroll area out of the Tab chain: a container is no stop. Safe to call more
// than once; the program calls it at launch.
void follow();

// True while `widget` has the focus and the keyboard brought it there or has been
// used in it since.
bool shows(const QWidget *widget);

// The surface the ring is drawn on: on amber the amber ring would vanish.
enum class Surface { Plain, Amber };

// Strokes the ring just inside `rect`, in `color` or the surface's own colour.
void paint(QPainter &painter, const QRectF &rect, qreal radius, Surface surface = Surface::Plain);
void paint(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color);

// A list row's focus mark: the current row of a list that shows its ring.
bool showsOnRow(const QStyleOptionViewItem &option);
void paintRow(QPainter &painter, const QStyleOptionViewItem &option, const QRectF &rect, qreal radius);

}
