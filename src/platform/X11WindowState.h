#pragma once

#include <QtGlobal>
#include <optional>

class QByteArray;
class QWindow;

// The window-manager hint the activation policy needs, and the server's word on
// whether a window is covered, on X11 only.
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

// Asks the server to report when the window's visibility changes (VisibilityNotify),
// keeping every event Qt already selected on it.
void selectVisibilityEvents(QWindow *window);

struct VisibilityChange
{
    quintptr window = 0;
    bool fullyObscured = false;
};

// The visibility change a native event reports, or none for any other event.
std::optional<VisibilityChange> visibilityChange(const QByteArray &eventType, void *message);

}
