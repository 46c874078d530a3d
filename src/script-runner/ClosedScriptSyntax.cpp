/*
 * Parses a script of at most one statement into a Return, a Fail or a SyntaxError. parse() skips
 * outer white space and hands one Cursor to parseStatement(), which reads the keyword and lets the
 * reader for that keyword take the argument. The readers share the cursor's position, so each must
 * leave it just behind what it consumed. Errors travel up as values and the first one ends the
 * parse; where a message quotes the script, the cursor has to stand on the offending token.
 */
#include "ClosedScriptSyntax.h"

namespace ClosedScriptSyntax {
namespace {

constexpr qsizetype kShownTokenLength = 40;

QString syntaxError(const QString &what)
{
    return QStringLiteral("Syntax error: ") + what;
}

// Decides where a keyword ends and which characters may not follow an integer. `return"a"` is read
// as the keyword and a text, while `return12` is one unknown word.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isHorizontalSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Reads the source from left to right; every read either advances or reports.
class Cursor
{
public:
    // Keeps a reference, so the source string must outlive the cursor.
    explicit Cursor(const QString &source) : m_text(source) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }
    // Does not check for the end; callers test atEnd() or peek() first.
    QChar take() { return m_text.at(m_pos++); }

    void skipAllSpace()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }

    // A statement's argument stays on the statement's line.
    void skipHorizontalSpace()
    {
        while (!atEnd() && isHorizontalSpace(peek()))
            ++m_pos;
    }

    QString takeWord()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && isWordCharacter(peek()))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    bool atLineEnd() const { return atEnd() || peek() == QLatin1Char('\n') || peek() == QLatin1Char('\r'); }

    // What the user sees of the text at the cursor in a message.
    QString found() const
    {
        if (atEnd())
            return QStringLiteral("end of script");
        // The token runs to the next white space, so a wrong argument `12ab cd` is shown as
        // "12ab".
        qsizetype end = m_pos;
        while (end < m_text.size() && !m_text.at(end).isSpace())
            ++end;
        QString token = m_text.mid(m_pos, end - m_pos);
        if (token.size() > kShownTokenLength)
            token = token.left(kShownTokenLength) + QStringLiteral("…");
        return QLatin1Char('"') + token + QLatin1Char('"');
    }

    qsizetype position() const { return m_pos; }
    void rewind(qsizetype pos) { m_pos = pos; }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

using TextOrError = std::variant<QString, SyntaxError>;

// The cursor stands on the opening quote.
TextOrError readText(Cursor &cursor)
{
    cursor.take();
    QString text;
    // Line breaks between the quotes are ordinary characters here, so a text may span lines.
    while (!cursor.atEnd()) {
        const QChar c = cursor.take();
        if (c == QLatin1Char('"'))
            return text;
        if (c != QLatin1Char('\\')) {
            text.append(c);
            continue;
        }
        // A backslash as the last character leaves the loop and is reported as a missing closing
        // quote.
        if (cursor.atEnd())
            break;
        const QChar escaped = cursor.take();
        if (escaped == QLatin1Char('"') || escaped == QLatin1Char('\\'))
            text.append(escaped);
        else if (escaped == QLatin1Char('n'))
            text.append(QLatin1Char('\n'));
        else
            return SyntaxError{syntaxError(QStringLiteral("Unknown escape \"\\%1\" in text; only \\\", \\\\ and \\n are allowed.")
                                               .arg(escaped))};
    }
    return SyntaxError{syntaxError(QStringLiteral("Expected a closing quote but found end of script."))};
}

// Accepts digits outside ASCII too; readInteger() takes none of them and then rejects them as word
// characters.
bool startsInteger(const Cursor &cursor)
{
    return cursor.peek().isDigit() || cursor.peek() == QLatin1Char('-');
}

TextOrError readInteger(Cursor &cursor)
{
    const qsizetype start = cursor.position();
    QString digits;
    if (cursor.peek() == QLatin1Char('-'))
        digits.append(cursor.take());
    while (!cursor.atEnd() && cursor.peek().isDigit() && cursor.peek().unicode() < 0x80)
        digits.append(cursor.take());
    // `12ab` stops at the a; going back to the start makes the message show the whole token
    // instead of `ab`.
    if (!cursor.atEnd() && isWordCharacter(cursor.peek())) {
        cursor.rewind(start);
        return SyntaxError{syntaxError(QStringLiteral("Expected a text in quotes or an integer but found %1.").arg(cursor.found()))};
    }
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    // A lone minus sign and values beyond 64 bits, such as 9223372036854775808, end up here.
    if (!ok) {
        cursor.rewind(start);
        return SyntaxError{syntaxError(QStringLiteral("The integer %1 is not valid or out of range.").arg(cursor.found()))};
    }
    // Formatting the number again normalises it: `007` gives 7 and `-0` gives 0.
    return QString::number(value);
}

// The optional argument of `return`: none, a text or an integer.
std::variant<std::optional<QString>, SyntaxError> readReturnValue(Cursor &cursor)
{
    cursor.skipHorizontalSpace();
    // `return` followed by a line break and 5 has no argument; parse() then rejects the 5 as text
    // after the statement.
    if (cursor.atLineEnd())
        return std::optional<QString>();
    TextOrError value = cursor.peek() == QLatin1Char('"') ? readText(cursor)
        : startsInteger(cursor)                            ? readInteger(cursor)
                                                           : TextOrError(SyntaxError{syntaxError(
                                                               QStringLiteral("Expected a text in quotes or an integer but found %1.")
                                                                   .arg(cursor.found()))});
    if (auto *error = std::get_if<SyntaxError>(&value))
        return *error;
    return std::optional<QString>(std::get<QString>(value));
}

// The optional argument of `error`: none or a text.
std::variant<std::optional<QString>, SyntaxError> readErrorMessage(Cursor &cursor)
{
    cursor.skipHorizontalSpace();
    if (cursor.atLineEnd())
        return std::optional<QString>();
    if (cursor.peek() != QLatin1Char('"'))
        return SyntaxError{syntaxError(QStringLiteral("Expected a text in quotes but found %1.").arg(cursor.found()))};
    TextOrError message = readText(cursor);
    if (auto *error = std::get_if<SyntaxError>(&message))
        return *error;
    return std::optional<QString>(std::get<QString>(message));
}

Parsed parseStatement(Cursor &cursor)
{
    const qsizetype start = cursor.position();
    const QString keyword = cursor.takeWord().toLower();
    std::variant<std::optional<QString>, SyntaxError> argument;
    if (keyword == QLatin1String("return")) {
        argument = readReturnValue(cursor);
    } else if (keyword == QLatin1String("error")) {
        argument = readErrorMessage(cursor);
    } else {
        // A script starting with a symbol gives an empty keyword and also lands here; the rewind
        // puts the word back for the message.
        cursor.rewind(start);
        return SyntaxError{syntaxError(QStringLiteral("Expected \"return\" or \"error\" but found %1.").arg(cursor.found()))};
    }
    if (auto *error = std::get_if<SyntaxError>(&argument))
        return *error;
    const auto value = std::get<std::optional<QString>>(argument);
    if (keyword == QLatin1String("return"))
        return Return{value};
    return Fail{value};
}

}

Parsed parse(const QString &source)
{
    Cursor cursor(source);
    cursor.skipAllSpace();
    if (cursor.atEnd())
        return Return{};
    Parsed statement = parseStatement(cursor);
    if (std::holds_alternative<SyntaxError>(statement))
        return statement;
    // Leftovers are caught here: `return 3.5` reads 3 and then fails on ".5".
    cursor.skipAllSpace();
    if (!cursor.atEnd())
        return SyntaxError{syntaxError(QStringLiteral("Expected end of script but found %1.").arg(cursor.found()))};
    return statement;
}

}
