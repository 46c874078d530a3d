#include "engine/ProjectMatchKey.h"

#include <QTextBoundaryFinder>

namespace {
// A user-perceived character goes when it is exactly a hyphen or an underscore, or
// when its first code point is white space (a space with a mark on it goes whole).
bool dropped(QStringView character)
{
    if (character == u"-" || character == u"_")
        return true;
    const char32_t first = character.size() > 1 && character[0].isHighSurrogate() && character[1].isLowSurrogate()
        ? QChar::surrogateToUcs4(character[0], character[1])
        : character[0].unicode();
    return QChar::isSpace(first);
}

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}
}

QString projectMatchKey(const QString &name)
{
    const QString lower = name.toLower();
    QString key;
    key.reserve(lower.size());
    if (isAscii(lower)) {
        // Each ASCII character is a user-perceived character of its own, save CR LF,
        // whose halves both go anyway: no boundary search is needed.
        for (QChar c : lower) {
            if (!dropped(QStringView(&c, 1)))
                key.append(c);
        }
        return key;
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, lower);
    qsizetype start = 0;
    while (graphemes.toNextBoundary() != -1) {
        const qsizetype end = graphemes.position();
        const QStringView character = QStringView(lower).mid(start, end - start);
        if (!dropped(character))
            key.append(character);
        start = end;
    }
    return key;
}
