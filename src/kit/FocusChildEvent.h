#pragma once

#include <functional>

class QWidget;

// Tells a screen reader which part of a widget has the keyboard, for a widget that
// takes the focus for parts of its own (list rows, orbs). Qt only says the widget
// itself took it, and says so after the widget's focus-in handling has run.
namespace FocusChildEvent {

// The part at `index` of `holder`'s accessible children has the focus. Nothing
// while `holder` lacks the keyboard: a reader would move away from where keys go.
void send(QWidget *holder, int index);

// The same once the event loop is back, after Qt's own word for `holder`, so the
// part is what a reader ends on; `index` is asked then, and -1 sends nothing.
void sendLater(QWidget *holder, std::function<int()> index);

}
