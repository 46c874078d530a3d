#pragma once

#include <QAccessible>

// Installs a screen-reader factory the first time any widget needs it, so that every
// constructor that relies on one can ask for it without keeping its own latch.
namespace AccessibleFactory {

void installOnce(QAccessible::InterfaceFactory factory);

}
