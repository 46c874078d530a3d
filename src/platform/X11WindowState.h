#pragma once

class QWindow;

// The one window-manager hint the activation policy needs, on X11 only.
namespace X11WindowState {

// True when the running display can take the hint (the xcb platform with the
// program built against libxcb).
bool available();

// Adds or removes _NET_WM_STATE_SKIP_TASKBAR. Both ways of telling the window
// manager are used: the property, which it reads when the window is mapped, and
// the client message, which it honours while the window is on screen.
void setSkipTaskbar(QWindow *window, bool skip);

// Whether the window's own _NET_WM_STATE property carries the hint.
bool skipsTaskbar(QWindow *window);

}
