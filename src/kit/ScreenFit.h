#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where windows and sheets open: at the size they ask for where that fits the
// available area of their screen (the desktop's panels left out), else at as much
// of it as there is but never below their minimum; and wholly inside that area,
// their title bar first where even the minimum can't fit.
namespace ScreenFit {

QSize size(QSize wanted, QSize minimum, const QRect &available);
// `frame` moved the least that puts it inside `available`.
QRect placed(QRect frame, const QRect &available);
// The available area of the screen `window` is on, or would open on.
QRect available(const QWidget *window);

// Fits a window as it stands, its frame included: a smaller size where it runs past
// the screen (a fixed size stays fixed), then moved inside it.
void keepInside(QWidget *window, QSize minimum = {});
// Only moves it inside, at the size it has.
void placeInside(QWidget *window);

} // namespace ScreenFit
