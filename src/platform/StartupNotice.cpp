/*
 * Stateless helpers that check an incoming startup id, take the time out of it, and build and cut
 * up the message that ends the launch notice.
 */
#include "platform/StartupNotice.h"

namespace StartupNotice {

namespace {
constexpr qsizetype kLongestId = 512;
constexpr qsizetype kPieceBytes = 20;
}

QByteArray checked(const QByteArray &id)
{
    if (id.isEmpty() || id.size() > kLongestId)
        return {};
    for (const char c : id) {
        // Bytes from 0x80 up fail whether char is signed (negative, so below the space) or
        // unsigned (above '~').
        if (c <= ' ' || c > '~')
            return {};
    }
    return id;
}

std::optional<quint32> launchTime(const QByteArray &id)
{
    // The last "_TIME" counts, so an earlier one may be part of the id: "a_TIMEx_TIME123" gives
    // 123.
    const qsizetype at = id.lastIndexOf("_TIME");
    if (at < 0)
        return std::nullopt;
    const QByteArray digits = id.mid(at + 5);
    // 4294967295, the largest 32-bit value, has ten digits.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong time = digits.toULongLong(&ok);
    // 0 is CurrentTime, which asks for no particular moment.
    if (!ok || time == 0 || time > 0xFFFFFFFFull)
        return std::nullopt;
    return quint32(time);
}

QByteArray removeMessage(const QByteArray &id)
{
    // An empty id counts as not plain and comes out as ID="".
    const bool plain = !id.isEmpty() && !id.contains(' ') && !id.contains('"') && !id.contains('\\');
    if (plain)
        return "remove: ID=" + id;
    QByteArray quoted;
    for (const char c : id) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return "remove: ID=\"" + quoted + '"';
}

QList<QByteArray> pieces(const QByteArray &message)
{
    QByteArray bytes = message;
    // The NUL is added before cutting: 19 bytes of text fill one piece, while 20 bytes need a
    // second made of NULs only.
    bytes.append('\0');
    QList<QByteArray> result;
    for (qsizetype at = 0; at < bytes.size(); at += kPieceBytes) {
        QByteArray piece = bytes.mid(at, kPieceBytes);
        piece.append(QByteArray(kPieceBytes - piece.size(), '\0'));
        result << piece;
    }
    return result;
}

}
