#include "data/PdfFileName.h"

#include <QFile>
#include <QTextBoundaryFinder>

namespace PdfFileName {

namespace {

constexpr QLatin1StringView kSuffix{".pdf"};

// Bytes as the file system gets them: a lone surrogate there takes three, where
// toUtf8() counts one.
qsizetype bytesOf(QStringView text)
{
    return QFile::encodeName(text.toString()).size();
}

bool breaksTheName(QChar c)
{
    return c == QLatin1Char('/') || c.category() == QChar::Other_Control || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

// U+202A to U+202E and U+2066 to U+2069.
bool reordersTheName(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString withoutReordering(QString text)
{
    text.removeIf(reordersTheName);
    return text;
}

QString withHarmlessStart(QString name)
{
    if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('-')))
        name[0] = QLatin1Char('_');
    return name;
}

// The longest start of `text` that takes at most `room` bytes of UTF-8.
QString cut(const QString &text, qsizetype room)
{
    if (bytesOf(text) <= room)
        return text;
    // Cut between user-perceived characters, so an accent stays with its letter;
    // a single character too long for the room is cut between its code points.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype atGrapheme = 0;
    qsizetype atCodePoint = 0;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype next = i + (pair ? 2 : 1);
        bytes += bytesOf(QStringView(text).sliced(i, next - i));
        if (bytes > room)
            break;
        atCodePoint = next;
        graphemes.setPosition(next);
        if (graphemes.isAtBoundary())
            atGrapheme = next;
        i = next;
    }
    return text.left(atGrapheme > 0 ? atGrapheme : atCodePoint);
}

} // namespace

QString withoutSeparators(QString text)
{
    for (QChar &c : text) {
        if (breaksTheName(c))
            c = QLatin1Char('_');
    }
    return text;
}

QString fitted(const QString &stem, const QString &tail)
{
    const QString start = withoutReordering(stem);
    const QString end = withoutReordering(tail);
    const qsizetype room = kMaxNameBytes - kSuffix.size() - bytesOf(end);
    if (room < 0)
        return withHarmlessStart(cut(start + end, kMaxNameBytes - kSuffix.size()) + kSuffix);
    return withHarmlessStart(cut(start, room) + end + kSuffix);
}

} // namespace PdfFileName
