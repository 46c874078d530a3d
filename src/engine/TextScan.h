#pragma once

#include <QString>
#include <QStringView>

// Code-point helpers for names from the outside: never split a surrogate pair.
namespace TextScan {

template<typename F>
void forEachCodePoint(QStringView text, F &&f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            f(char32_t(c.unicode()));
        }
    }
}

inline bool isLetterOrNumber(char32_t cp) { return QChar::isLetterOrNumber(cp); }

// QString::fromUtf8 drops a byte order mark at the start of the bytes; inside a JSON
// string it is a character like any other, and a name must keep it.
inline QString fromUtf8KeepingMarks(const char *data, qsizetype size)
{
    QString marks;
    while (size >= 3 && data[0] == '\xEF' && data[1] == '\xBB' && data[2] == '\xBF') {
        marks += QChar(0xFEFF);
        data += 3;
        size -= 3;
    }
    return marks.isEmpty() ? QString::fromUtf8(data, size) : marks + QString::fromUtf8(data, size);
}

inline void appendCodePoint(QString &out, char32_t cp)
{
    if (QChar::requiresSurrogates(cp)) {
        out.append(QChar(QChar::highSurrogate(cp)));
        out.append(QChar(QChar::lowSurrogate(cp)));
    } else {
        out.append(QChar(char16_t(cp)));
    }
}

// The text's first code point, both halves of a surrogate pair kept together.
inline QString firstCodePoint(QStringView text)
{
    if (text.isEmpty())
        return {};
    const bool pair = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    return text.first(pair ? 2 : 1).toString();
}

// Both ends without Unicode space separators and tabs; line breaks are kept.
QStringView trimSpacesAndTabs(QStringView text);

} // namespace TextScan
