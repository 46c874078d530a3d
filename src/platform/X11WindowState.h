#pragma once

#include <QtGlobal>
#include <optional>

class QByteArray;
class QWindow;

// The window-manager hints the activation policy and a relaunch need, and the
// server's word on whether a window is covered, on X11 only.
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

// Tells the window manager which launch this window answers: _NET_STARTUP_ID, and
// _NET_WM_USER_TIME from the id's launch time, so that activating it next is not
// taken for focus stealing. `id` must have passed StartupNotice::checked.
void presentStartupId(QWindow *window, const QByteArray &id);

// Ends the launcher's busy feedback for the id: the "remove" message, sent to the
// root window as _NET_STARTUP_INFO_BEGIN / _NET_STARTUP_INFO client messages.
void completeStartup(const QByteArray &id);

struct VisibilityChange
{
    quintptr window = 0;
    bool fullyObscured = false;
};

// The visibility change a native event reports, or none for any other event.
std::optional<VisibilityChange> visibilityChange(const QByteArray &eventType, void *message);

}
