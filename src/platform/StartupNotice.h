#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// The words of the X11 startup-notification protocol that a running copy speaks
// when a second launch hands it the launcher's startup id (DESKTOP_STARTUP_ID).
namespace StartupNotice {

// An id fit to pass on: non-empty, printable ASCII without spaces, at most 512 bytes.
// Anything else comes back empty; an id arrives from another process.
QByteArray checked(const QByteArray &id);

// The launch's X server time, carried at the end of the id as "_TIME<n>".
std::optional<quint32> launchTime(const QByteArray &id);

// `remove: ID=<id>`, the value quoted (with `"` and `\` escaped) when it needs it.
QByteArray removeMessage(const QByteArray &id);

// The message with its closing NUL, cut into the 20-byte pieces of the client
// messages that carry it (the last one padded with NULs).
QList<QByteArray> pieces(const QByteArray &message);

}
