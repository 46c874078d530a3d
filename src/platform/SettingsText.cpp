/*
 * Checks the whole buffer as text first, then each line as INI, and stops at the first failure.
 * Empty input passes, because it splits into one blank line.
 */
#include "platform/SettingsText.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace SettingsText {

namespace {

bool isText(const QByteArray &bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7f)
            return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

bool isSettingsLine(QByteArrayView line)
{
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
        return true;
    if (line.startsWith('['))
        return line.endsWith(']');
    // "key=" passes with an empty value. "=5" fails because the sign is at 0, and a line without a
    // sign fails because indexOf gives -1.
    const qsizetype equals = line.indexOf('=');
    return equals > 0 && !line.first(equals).trimmed().isEmpty();
}

} // namespace

bool wellFormed(const QByteArray &bytes)
{
    if (!isText(bytes))
        return false;
    for (const QByteArray &line : bytes.split('\n')) {
        if (!isSettingsLine(line))
            return false;
    }
    return true;
}

} // namespace SettingsText
