#pragma once

// Screen readers see the orb field as a group with one button per orb, named by
// its summary; pressing it does what a click does.
namespace OrbFieldAccessible {
// Installs the factory once; the field calls it when it is made.
void install();
}
