#pragma once

#include <QString>

class OrbFieldView;

// The orb field from the keyboard: one Tab stop; the arrows move between the orbs
// (Right and Down to the next, Left and Up to the previous, Home and End to the
// ends), and Return, Enter or Space do what a click does. The orb the keyboard is
// on holds still and shows its summary, as under the pointer, inside a ring while
// the keyboard brought the focus. A screen reader hears the orb as focused.
namespace OrbFieldKeys {

void attach(OrbFieldView *field);
// The orb the keyboard is on; empty while none.
QString current(const OrbFieldView *field);

}
