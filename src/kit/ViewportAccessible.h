#pragma once

// A scroll area's viewport passes its focus on to the area (its focus proxy), and
// Qt then reports both as focused: a screen reader in a notes field hears the
// field and an unnamed region with the focus. This makes the viewport report the
// focus only when it truly holds it. The program calls it once at launch.
namespace ViewportAccessible {

void install();

}
