#pragma once

class QWidget;

// Where focus goes after an action: the widget the user's next step starts from,
// brought into sight in every scroll area around it. The ring follows the input
// that led there (FocusRing), so a key shows it and a click does not.
namespace FocusPlace {

// False when `widget` is gone, hidden, disabled or takes no focus.
bool canTake(const QWidget *widget);
// Focuses `widget` and scrolls it into view; false (and nothing done) when it cannot take focus.
bool give(QWidget *widget);
// Scrolls every scroll area around `widget`, innermost first, until it is in view.
void bringIntoSight(QWidget *widget);
// Tells a screen reader again that `widget` has the focus, for a focus that stayed
// while what it names changed under it (a rename saved by a sheet that already gave
// the focus back): a reader otherwise keeps the old name. Nothing unless it has it.
void retell(QWidget *widget);
// The first Tab stop inside `container` (itself included), or null.
QWidget *firstStop(QWidget *container);

}
