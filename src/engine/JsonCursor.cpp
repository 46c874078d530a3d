/*
 * Reads JSON values from a byte range in one forward pass, handing strings and numbers back as
 * views into the input. A false result means either malformed text or a form left to the general
 * reader, such as an exponent or a very long integer, so it is no proof of bad JSON. Escapes are
 * checked while a string is scanned and decoded only by unescape, which relies on that check. A
 * failed read can leave the position in the middle of a value.
 */
#include "engine/JsonCursor.h"

#include "engine/TextScan.h"

#include <charconv>
#include <string>

namespace {

// Bounds the recursion in skipValue, so deeply nested input can't exhaust the stack.
constexpr int kMaxDepth = 64;
constexpr int kMaxIntegerDigits = 18;  // always fits in 64 bits
constexpr int kMaxNumberLength = 32;   // plain decimals such as fractional start times

// Valid UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view s)
{
    const auto *p = reinterpret_cast<const unsigned char *>(s.data());
    const auto *end = p + s.size();
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned cp;
        // Lead bytes 0xC0 and 0xC1 are left out because they could only begin overlong forms, so
        // the range check further down needs no case for two-byte sequences.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and its followers must all fit: a three-byte form with two bytes left
        // fails here, before anything is read past the end.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms show only in the decoded value: E0 80 80 has well-formed bytes but comes
        // out as 0, below 0x800.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        p += extra + 1;
    }
    return true;
}

// A plain integer of at most 18 digits, as numberText took it.
qint64 integerOf(std::string_view text)
{
    // Eighteen digits stay below 1e18, so the sum can't overflow. The text must not be empty,
    // since its first character is read unchecked.
    qint64 value = 0;
    const bool negative = text.front() == '-';
    for (char c : text.substr(negative ? 1 : 0))
        value = value * 10 + (c - '0');
    return negative ? -value : value;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool JsonCursor::string(RawString &out)
{
    if (!take('"'))
        return false;
    // The view starts after the opening quote, keeps its escapes and points into the input, so it
    // is valid only as long as the input is.
    const char *begin = m_p;
    bool high = false;
    out.escaped = false;
    while (m_p < m_end) {
        const auto c = static_cast<unsigned char>(*m_p);
        if (c == '"') {
            out.raw = std::string_view(begin, size_t(m_p - begin));
            ++m_p;
            // Plain ASCII needs no second pass; the UTF-8 check runs only when a byte of 0x80 or
            // above was seen.
            return !high || isValidUtf8(out.raw);
        }
        // JSON allows control characters in strings only as escapes.
        if (c < 0x20)
            return false;
        if (c >= 0x80)
            high = true;
        if (c == '\\') {
            out.escaped = true;
            if (++m_p == m_end)
                return false;
            const char e = *m_p;
            if (e == 'u') {
                // The position is on the "u", so it and its four digits need five bytes.
                if (m_end - m_p < 5)
                    return false;
                for (int i = 1; i <= 4; ++i)
                    if (hexValue(m_p[i]) < 0)
                        return false;
                // Stops on the last digit; the shared step at the end of the loop moves past it.
                m_p += 4;
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return false;
            }
        }
        ++m_p;
    }
    return false;
}

std::optional<QString> JsonCursor::unescape(std::string_view raw)
{
    QString out;
    std::string plain;
    // Bytes are gathered and converted in runs, so a multi-byte character isn't split between two
    // conversions.
    const auto flush = [&] {
        out += TextScan::fromUtf8KeepingMarks(plain.data(), qsizetype(plain.size()));
        plain.clear();
    };
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            plain += raw[i];
            continue;
        }
        // Reads the next byte unchecked, as the hex digits are below, so `raw` must have passed
        // string() first.
        const char e = raw[++i];
        switch (e) {
        case 'b': plain += '\b'; break;
        case 'f': plain += '\f'; break;
        case 'n': plain += '\n'; break;
        case 'r': plain += '\r'; break;
        case 't': plain += '\t'; break;
        case 'u': {
            char16_t unit = 0;
            for (int k = 1; k <= 4; ++k)
                unit = char16_t(unit * 16 + hexValue(raw[i + size_t(k)]));
            i += 4;
            // The text before the escape has to go out first, or the characters would change
            // order.
            flush();
            // One escape is one UTF-16 unit, so a character beyond U+FFFF arrives as two. That is
            // why pairing is checked on the finished text.
            out += QChar(unit);
            break;
        }
        // Quote, backslash and slash stand for themselves.
        default: plain += e; break;
        }
    }
    flush();
    // Every high surrogate followed by a low one, and no low one alone.
    for (qsizetype k = 0; k < out.size(); ++k) {
        if (out[k].isHighSurrogate() && k + 1 < out.size() && out[k + 1].isLowSurrogate())
            ++k;
        else if (out[k].isSurrogate())
            return std::nullopt;
    }
    return out;
}

bool JsonCursor::numberText(std::string_view &out, bool &plainInteger)
{
    skipSpace();
    const char *begin = m_p;
    const auto digits = [&] {
        const char *start = m_p;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        return m_p - start;
    };
    if (m_p < m_end && *m_p == '-')
        ++m_p;
    const char *intStart = m_p;
    const auto intDigits = digits();
    // JSON forbids leading zeros: "0" and "0.5" pass, "01" doesn't.
    if (intDigits == 0 || (intDigits > 1 && *intStart == '0'))
        return false;
    plainInteger = true;
    if (m_p < m_end && *m_p == '.') {
        ++m_p;
        if (digits() == 0)
            return false;
        plainInteger = false;
    }
    if (m_p < m_end && (*m_p == 'e' || *m_p == 'E'))
        return false; // the general reader's rules for exponents decide
    out = std::string_view(begin, size_t(m_p - begin));
    // The digit limit is for plain integers alone, since integerOf relies on it; a decimal is held
    // only to the total length.
    return out.size() <= size_t(kMaxNumberLength) && (!plainInteger || intDigits <= kMaxIntegerDigits);
}

bool JsonCursor::wholeNumberField(std::optional<qint64> &out)
{
    // A null succeeds and empties `out`, so the caller can tell it from a failed read, which
    // leaves `out` as it was.
    if (peek('n'))
        return literal("null") && (out.reset(), true);
    std::string_view text;
    bool plainInteger = false;
    if (!numberText(text, plainInteger) || !plainInteger)
        return false; // a fraction may still be whole ("60.0"): the general reader decides
    out = integerOf(text);
    return true;
}

bool JsonCursor::booleanField(std::optional<bool> &out)
{
    skipSpace();
    // The words are tried in turn, which needs literal to leave the position alone when it doesn't
    // match.
    if (literal("true"))
        return (out = true), true;
    if (literal("false"))
        return (out = false), true;
    return literal("null") && (out.reset(), true);
}

bool JsonCursor::numberValue(double &out)
{
    std::string_view text;
    bool plainInteger = false;
    if (!numberText(text, plainInteger))
        return false;
    if (plainInteger) {
        // Integers beyond 2^53 may be rounded to the nearest double.
        out = double(integerOf(text));
        return true;
    }
    // from_chars ignores the locale, so the decimal mark is a point, and the whole text must be
    // used up.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool JsonCursor::skipValue(int depth)
{
    if (depth > kMaxDepth)
        return false;
    skipSpace();
    if (m_p == m_end)
        return false;
    switch (*m_p) {
    case '"': {
        RawString s;
        // The decoded text is thrown away: unescape runs only to reject unpaired surrogates, which
        // string() doesn't look for.
        return string(s) && (!s.escaped || unescape(s.raw).has_value());
    }
    case '{':
        ++m_p;
        // Keys are ignored, and each level of nesting passes on a greater depth.
        return members([&](std::string_view) { return skipValue(depth + 1); });
    case '[':
        ++m_p;
        return elements([&] { return skipValue(depth + 1); });
    case 't': return literal("true");
    case 'f': return literal("false");
    case 'n': return literal("null");
    default: {
        std::string_view text;
        bool plainInteger = false;
        // The number limits hold here too, so an exponent makes the skip fail even though the
        // value isn't wanted.
        return numberText(text, plainInteger);
    }
    }
}
