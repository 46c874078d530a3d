#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QStringList>
#include <optional>

class QMimeData;

// What a drag of session chips carries. The board's own type holds the names exactly,
// as {"names": [...]}, so a name holding a line feed stays one name; the same names
// also travel as plain text, one a line, for any other program. Plain text dropped
// from outside is read one name a line.
namespace MultiSession {

inline constexpr QLatin1StringView mimeType{"application/x-hourloom-sessions"};

// Joined with line feeds, no trailing one; names travel exactly as stored.
QString exportText(const QStringList &names);
// Split at line feeds; a carriage return and line feed stay together inside a name (the
// pair is one character of the text). Empty pieces
// are dropped, blanks around a name kept.
QStringList importText(QStringView text);

// {"names": [...]}; decoding needs exactly that key holding texts.
QJsonObject toKeyed(const QStringList &names);
std::optional<QStringList> fromKeyed(const QJsonObject &object);

// The one place a drag's data is made: the board's keyed type and the plain text.
QMimeData *mimeData(const QStringList &names);

struct Dropped
{
    QStringList names;
    bool fromBoard = false; // carried the board's own type
};
// None when the data holds neither a readable board type nor plain text.
std::optional<Dropped> read(const QMimeData *data);

} // namespace MultiSession
