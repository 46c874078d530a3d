#pragma once

#include <QString>

#include <optional>
#include <string_view>

// A forward-only reader over JSON bytes for the session log's fast decoder: it
// takes punctuation and literals, scans strings (checking escapes and UTF-8 without
// building text), reads plain numbers and skips whole values. Anything it does not
// take as written (exponents, deep nesting, a bad escape) is a refusal, so the
// caller can hand the bytes to the general JSON reader.
class JsonCursor
{
protected:
    struct RawString
    {
        std::string_view raw; // between the quotes, escapes as written
        bool escaped = false;
    };

    JsonCursor(const char *begin, const char *end) : m_begin(begin), m_p(begin), m_end(end) {}

    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool take(char c)
    {
        skipSpace();
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    bool peek(char c)
    {
        skipSpace();
        return m_p < m_end && *m_p == c;
    }

    bool literal(std::string_view word)
    {
        if (size_t(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        return true;
    }

    bool string(RawString &out);

    // The text of an escaped string; none for a lone surrogate.
    static std::optional<QString> unescape(std::string_view raw);

    bool numberText(std::string_view &out, bool &plainInteger);

    bool wholeNumberField(std::optional<qint64> &out);

    // true, false, or none for null.
    bool booleanField(std::optional<bool> &out);

    // A number as the general reader makes it a double: a plain integer through 64
    // bits, a decimal correctly rounded. False for anything else.
    bool numberValue(double &out);

    bool skipValue(int depth);

    // After "{": each key (unescaped only) and its value, up to "}".
    template<typename F>
    bool members(F &&value)
    {
        if (take('}'))
            return true;
        do {
            RawString key;
            if (!string(key) || key.escaped || !take(':') || !value(key.raw))
                return false;
        } while (take(','));
        return take('}');
    }

    // After "[": each element, up to "]".
    template<typename F>
    bool elements(F &&element)
    {
        if (take(']'))
            return true;
        do {
            if (!element())
                return false;
        } while (take(','));
        return take(']');
    }

    const char *m_begin;
    const char *m_p;
    const char *m_end;
};
