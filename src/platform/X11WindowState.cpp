/*
 * Reads and changes window state over Qt's own X11 connection: the taskbar hint, visibility events
 * and startup notification. Public calls first get the connection and, where they take a window,
 * require its native handle; without them they do nothing or answer false. They then resolve atoms
 * through a shared cache, queue their requests and flush once at the end. visibilityChange needs
 * no connection, as it only decodes an event Qt has already received. Built without XCB, the same
 * functions are inert stubs.
 */
#include "platform/X11WindowState.h"

#include "platform/StartupNotice.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef HOURLOOM_HAVE_XCB
#include <QHash>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace X11WindowState {

#ifdef HOURLOOM_HAVE_XCB

namespace {

// Null unless Qt runs on its xcb platform, so under Wayland the callers fall through their early
// returns. The connection belongs to Qt and must not be closed here.
xcb_connection_t *connection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// XCB allocates replies with malloc, so they must be released with free rather than delete.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The first lookup of a name waits for the server; later ones come from the cache. Passing 0 for
// only_if_exists creates a missing atom, so XCB_ATOM_NONE means the request failed. That result is
// not cached, and the next call asks again.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    static QHash<QByteArray, xcb_atom_t> cache;
    const QByteArray key(name);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, key.size(), name), nullptr), &std::free);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (result != XCB_ATOM_NONE)
        cache.insert(key, result);
    return result;
}

// Reads at most 1024 atoms, as the length is counted in 32-bit units. A window without the
// property answers with format 0 and yields an empty list.
QList<xcb_atom_t> stateAtoms(xcb_connection_t *c, xcb_window_t window, xcb_atom_t state)
{
    ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr),
        &std::free);
    QList<xcb_atom_t> atoms;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        // The length is in bytes: 12 bytes make 3 atoms.
        const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
        atoms = QList<xcb_atom_t>(data, data + count);
    }
    return atoms;
}

// Rewrites the whole list, so the other states on the window have to be read first and kept.
// Removing the atom before appending it avoids a duplicate when it is already set.
void updateProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t state, xcb_atom_t skip, bool add)
{
    QList<xcb_atom_t> atoms = stateAtoms(c, window, state);
    atoms.removeAll(skip);
    if (add)
        atoms.append(skip);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, atoms.size(), atoms.constData());
}

// Asks the window manager to change the state, since it owns _NET_WM_STATE once a window is
// mapped. The message goes to the root window with the substructure masks, which is where a window
// manager listens. data32[2] stays zero: no second state is changed.
void sendMessage(xcb_connection_t *c, xcb_window_t window, xcb_atom_t state, xcb_atom_t skip, bool add)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = state;
    event.data.data32[0] = add ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
    event.data.data32[1] = skip;
    event.data.data32[3] = 1;           // from an ordinary application
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

}

bool available() { return connection() != nullptr; }

void selectVisibilityEvents(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    ReplyPtr<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
    if (!reply)
        return;
    // Setting an event mask replaces this client's previous one, so Qt's own bits are kept;
    // without them Qt would stop receiving its input and expose events for the window.
    const uint32_t mask = reply->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    if (mask == reply->your_event_mask)
        return;
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

std::optional<VisibilityChange> visibilityChange(const QByteArray &eventType, void *message)
{
    if (!message || eventType != QByteArrayLiteral("xcb_generic_event_t"))
        return std::nullopt;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client and is masked off: 0x8f and 0x0f both read
    // as 15, VisibilityNotify.
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
        return std::nullopt;
    const auto *visibility = static_cast<const xcb_visibility_notify_event_t *>(message);
    // A partly obscured window counts as not covered.
    return VisibilityChange{visibility->window, visibility->state == XCB_VISIBILITY_FULLY_OBSCURED};
}

void setSkipTaskbar(QWindow *window, bool skip)
{
    xcb_connection_t *c = connection();
    // The handle is checked before winId(), which would otherwise create the native window as a
    // side effect.
    if (!c || !window || !window->handle())
        return;
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Both routes are needed: a window manager reads the property when the window is mapped, but
    // for a window already on screen it acts on the message.
    updateProperty(c, id, state, skipTaskbar, skip);
    sendMessage(c, id, state, skipTaskbar, skip);
    xcb_flush(c);
}

void presentStartupId(QWindow *window, const QByteArray &id)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle() || id.isEmpty())
        return;
    const auto win = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t startupId = atom(c, "_NET_STARTUP_ID");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    if (startupId != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, startupId, utf8, 8, id.size(), id.constData());
    // Only an id that carries a launch time sets the user time, which window managers compare with
    // other windows' times to decide on focus.
    if (const std::optional<quint32> time = StartupNotice::launchTime(id)) {
        const xcb_atom_t userTime = atom(c, "_NET_WM_USER_TIME");
        if (userTime != XCB_ATOM_NONE)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, userTime, XCB_ATOM_CARDINAL, 32, 1, &*time);
    }
    xcb_flush(c);
}

// Broadcasts the end of the launch so that the desktop can stop its busy feedback. It needs no
// window, only the root of the first screen.
void completeStartup(const QByteArray &id)
{
    xcb_connection_t *c = connection();
    const xcb_screen_t *screen = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data : nullptr;
    if (!screen || id.isEmpty())
        return;
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
    if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE)
        return;
    const QList<QByteArray> pieces = StartupNotice::pieces(StartupNotice::removeMessage(id));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = screen->root;
        // The first piece opens the message and the rest continue it, so the order must be kept.
        event.type = i == 0 ? begin : more;
        // Copies a full 20 bytes every time, so each piece has to be at least that long.
        std::memcpy(event.data.data8, pieces.at(i).constData(), sizeof(event.data.data8));
        xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&event));
    }
    xcb_flush(c);
}

// Reads the property from the server on each call, so it reflects changes made by the window
// manager too, at the cost of a round trip.
bool skipsTaskbar(QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->handle())
        return false;
    const xcb_atom_t skipTaskbar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    return stateAtoms(c, static_cast<xcb_window_t>(window->winId()), atom(c, "_NET_WM_STATE")).contains(skipTaskbar);
}

#else

bool available() { return false; }
void setSkipTaskbar(QWindow *, bool) {}
bool skipsTaskbar(QWindow *) { return false; }
void selectVisibilityEvents(QWindow *) {}
void presentStartupId(QWindow *, const QByteArray &) {}
void completeStartup(const QByteArray &) {}
std::optional<VisibilityChange> visibilityChange(const QByteArray &, void *) { return std::nullopt; }

#endif

}
