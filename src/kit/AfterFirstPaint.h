#pragma once

#include <functional>

class QWidget;

// Work the first frame can do without (a tray icon, a badge read from a file) runs
// once the window is on screen: in the event round after `widget` first paints, or
// after `fallbackMs` if it has not painted by then (a window on another desktop
// may not paint for a long time). Runs at most once; never after `widget` goes.
namespace AfterFirstPaint {

inline constexpr int kFallbackMs = 1000;

void run(QWidget *widget, std::function<void()> work, int fallbackMs = kFallbackMs);

} // namespace AfterFirstPaint
