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

// A ring for a filled control: an outer band that holds 3:1 against the surface
// around the control and an inner band that holds 3:1 against its fill. One band
// in the fill's own hue (blue on a blue button) would all but vanish.
struct Bands
{
    QColor outer;
    QColor inner;
};
Bands bands(const QColor &fill, const QColor &surround);
// Draws `bands` inside `rect`, the control's whole rect whose fill leaves a 1 px
// margin: the outer band over the margin and the fill's edge, the inner on the fill.
void paintBands(QPainter &painter, const QRectF &rect, qreal radius, const Bands &bands);
inline constexpr qreal kBandsWidth = 3.5; // how far the two bands reach into `rect`

// A list row's focus mark: the current row of a list that shows its ring.
bool showsOnRow(const QStyleOptionViewItem &option);
void paintRow(QPainter &painter, const QStyleOptionViewItem &option, const QRectF &rect, qreal radius);

}
