/*
 * Reads single values from desktop entries and converts program arguments to and from the form an
 * Exec line needs. Two layers of escaping are kept apart: the string escapes of a value, handled
 * by unescapeValue() and escapeValue(), and the quoting of Exec arguments, handled by splitExec()
 * and quoteExecArgument(). Writing an argument quotes and then escapes; reading undoes them in the
 * opposite order, with readKey() before splitExec().
 */
#include "platform/DesktopEntry.h"

#include "platform/RegularFile.h"

namespace DesktopEntry {

namespace {
constexpr qint64 kMaxEntryBytes = 1024 * 1024;

QString unescapeValue(const QString &raw)
{
    QString out;
    out.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        // A backslash at the very end has nothing to escape and is kept. Going through the text
        // once matters: \\n is read as a backslash followed by n, not as a line break.
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += QLatin1Char('\\'); out += next; break;
        }
    }
    return out;
}

bool isDoublePercent(const QString &text, int i)
{
    // The bounds test comes before the look at the next character, so a single % at the end of the
    // text is simply not a pair.
    return text.at(i) == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('%');
}

bool needsQuoting(const QString &argument)
{
    if (argument.isEmpty())
        return true;
    for (const QChar c : argument) {
        if (c.isSpace() || QStringLiteral("\"'\\><~|&;$*?#()`=").contains(c))
            return true;
    }
    return false;
}
}

QString readKey(const QString &filePath, const QString &key)
{
    const RegularFile::Read file = RegularFile::read(filePath, kMaxEntryBytes);
    if (file.state != RegularFile::State::Good)
        return QString();
    const QStringList lines = QString::fromUtf8(file.bytes).split(QLatin1Char('\n'));
    bool inMainGroup = false;
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header clears the flag, so a Name or Exec in an action's group is
            // not taken for the main one.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // The first match wins, and the name must match whole, so "Name" does not find "Name[de]".
        // Only the first = separates; later ones belong to the value. Trimming happens before
        // unescaping, so a space written as \s at either end survives.
        if (eq > 0 && line.left(eq).trimmed() == key)
            return unescapeValue(line.mid(eq + 1).trimmed());
    }
    return QString();
}

QStringList splitExec(const QString &exec)
{
    QStringList arguments;
    QString current;
    // Kept apart from the text in current so that an empty quoted argument counts: a "" b gives
    // three arguments, the middle one empty.
    bool inArgument = false;
    bool quoted = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec.at(++i);
            } else if (isDoublePercent(exec, i)) {
                current += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote may open in the middle of an argument and only switches the mode: a"b c"d is
            // the one argument ab cd. A quote left open runs to the end of the text.
            quoted = true;
            inArgument = true;
        } else if (c.isSpace()) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (isDoublePercent(exec, i)) {
            current += c;
            ++i;
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    return arguments;
}

QString quoteExecArgument(const QString &argument)
{
    QString out;
    for (const QChar c : argument) {
        // A percent sign is doubled with or without quotes, since a single one would start a field
        // code. 100% becomes 100%% unquoted, while a $b becomes "a \$b".
        if (c == QLatin1Char('%'))
            out += QLatin1String("%%");
        else if (needsQuoting(argument) && QStringLiteral("\"`$\\").contains(c))
            out += QLatin1Char('\\') + QString(c);
        else
            out += c;
    }
    return needsQuoting(argument) ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

QString escapeValue(const QString &value)
{
    QString out = value;
    // Backslashes go first; done later, this would double the ones the other replacements put in,
    // and a line break would read back as a backslash and an n.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    out.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return out;
}

} // namespace DesktopEntry
