#include "engine/SessionLogDecoder.h"

#include "engine/TextScan.h"

#include <QStringDecoder>
#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace SessionLogDecoder {

namespace {

constexpr int kMaxDepth = 64;
constexpr int kMaxIntegerDigits = 18;  // always fits in 64 bits
constexpr int kMaxNumberLength = 32;   // plain decimals such as fractional start times

struct RawString
{
    std::string_view raw; // between the quotes, escapes as written
    bool escaped = false;
};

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
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        p += extra + 1;
    }
    return true;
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

class Parser
{
public:
    Parser(QByteArrayView bytes, Resume *resume, SessionLogBuilder builder = {})
        : m_begin(bytes.data()), m_p(bytes.data()), m_end(bytes.data() + bytes.size()), m_resume(resume),
          m_builder(std::move(builder))
    {
    }

    std::shared_ptr<SessionLog> run()
    {
        if (m_resume)
            m_resume->clear();
        skipSpace();
        if (!topLevel())
            return nullptr;
        return finish();
    }

    // Past the row that ended at `offset`: the rest of the list, then of the object.
    std::shared_ptr<SessionLog> runFrom(qsizetype offset, unsigned keysBeforeList)
    {
        m_p = m_begin + offset;
        m_seen = keysBeforeList | kSessionsKey;
        while (take(',')) {
            if (!row())
                return nullptr;
        }
        if (!take(']') || !restOfObject())
            return nullptr;
        return finish();
    }

private:
    using Cache = std::unordered_map<std::string_view, qint32>;
    using Intern = qint32 (SessionLogBuilder::*)(const QString &);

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

    bool string(RawString &out)
    {
        if (!take('"'))
            return false;
        const char *begin = m_p;
        bool high = false;
        out.escaped = false;
        while (m_p < m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out.raw = std::string_view(begin, size_t(m_p - begin));
                ++m_p;
                return !high || isValidUtf8(out.raw);
            }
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
                    if (m_end - m_p < 5)
                        return false;
                    for (int i = 1; i <= 4; ++i)
                        if (hexValue(m_p[i]) < 0)
                            return false;
                    m_p += 4;
                } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                    return false;
                }
            }
            ++m_p;
        }
        return false;
    }

    // The text of an escaped string; none for a lone surrogate.
    static std::optional<QString> unescape(std::string_view raw)
    {
        QString out;
        std::string plain;
        const auto flush = [&] {
            out += TextScan::fromUtf8KeepingMarks(plain.data(), qsizetype(plain.size()));
            plain.clear();
        };
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                plain += raw[i];
                continue;
            }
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
                flush();
                out += QChar(unit);
                break;
            }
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

    // The id of a text field: absent for null; false when it is neither.
    bool textField(qint32 &id, Cache &cache, Intern intern)
    {
        if (peek('n'))
            return literal("null") && ((id = SessionLog::kAbsent), true);
        RawString s;
        if (!string(s))
            return false;
        if (s.escaped) {
            const auto text = unescape(s.raw);
            if (!text)
                return false;
            id = (m_builder.*intern)(*text);
            return true;
        }
        const auto it = cache.find(s.raw);
        if (it != cache.end()) {
            id = it->second;
            return true;
        }
        id = (m_builder.*intern)(TextScan::fromUtf8KeepingMarks(s.raw.data(), qsizetype(s.raw.size())));
        cache.emplace(s.raw, id);
        return true;
    }

    bool numberText(std::string_view &out, bool &plainInteger)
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
        return out.size() <= size_t(kMaxNumberLength) && (!plainInteger || intDigits <= kMaxIntegerDigits);
    }

    bool wholeNumberField(std::optional<qint64> &out)
    {
        if (peek('n'))
            return literal("null") && (out.reset(), true);
        std::string_view text;
        bool plainInteger = false;
        if (!numberText(text, plainInteger) || !plainInteger)
            return false; // a fraction may still be whole ("60.0"): the general reader decides
        qint64 value = 0;
        const bool negative = text.front() == '-';
        for (char c : text.substr(negative ? 1 : 0))
            value = value * 10 + (c - '0');
        out = negative ? -value : value;
        return true;
    }

    bool booleanField(bool &out)
    {
        skipSpace();
        if (literal("true"))
            return (out = true), true;
        if (literal("false") || literal("null"))
            return (out = false), true;
        return false;
    }

    bool skipValue(int depth)
    {
        if (depth > kMaxDepth)
            return false;
        skipSpace();
        if (m_p == m_end)
            return false;
        switch (*m_p) {
        case '"': {
            RawString s;
            return string(s) && (!s.escaped || unescape(s.raw).has_value());
        }
        case '{':
            ++m_p;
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
            return numberText(text, plainInteger);
        }
        }
    }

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

    // A key of a record seen a second time: the general reader knows which one wins.
    static bool once(unsigned &seen, unsigned bit)
    {
        if (seen & bit)
            return false;
        seen |= bit;
        return true;
    }

    bool part(std::string_view key, unsigned &seen, SessionLogBuilder::Part &out, bool &handled)
    {
        handled = true;
        if (key == "app")
            return once(seen, 1) && textField(out.app, m_apps, &SessionLogBuilder::internApp);
        if (key == "project")
            return once(seen, 2) && textField(out.name, m_names, &SessionLogBuilder::internName);
        if (key == "duration")
            return once(seen, 4) && wholeNumberField(out.duration);
        if (key == "started")
            return once(seen, 8) && skipValue(1);
        handled = false;
        return true;
    }

    bool segment()
    {
        if (!take('{'))
            return false;
        SessionLogBuilder::Part s;
        unsigned seen = 0;
        if (!members([&](std::string_view key) {
                bool handled = false;
                const bool ok = part(key, seen, s, handled);
                return handled ? ok : skipValue(1);
            }))
            return false;
        m_segments.push_back(s);
        return true;
    }

    bool rowObject()
    {
        if (!take('{'))
            return false;
        SessionLogBuilder::Part own;
        qint32 date = SessionLog::kAbsent;
        bool billed = false, major = false, manual = false;
        unsigned seen = 0;
        m_segments.clear();
        const bool ok = members([&](std::string_view key) {
            bool handled = false;
            if (const bool partOk = part(key, seen, own, handled); handled)
                return partOk;
            if (key == "date")
                return once(seen, 16) && textField(date, m_dates, &SessionLogBuilder::internDate);
            if (key == "billed")
                return once(seen, 32) && booleanField(billed);
            if (key == "major")
                return once(seen, 64) && booleanField(major);
            if (key == "manual")
                return once(seen, 128) && booleanField(manual);
            if (key == "segments") {
                if (!once(seen, 256))
                    return false;
                if (peek('n'))
                    return literal("null");
                return take('[') && elements([&] { return segment(); });
            }
            return skipValue(1);
        });
        if (!ok)
            return false;
        m_builder.addRow(date, own, billed, major, m_segments);
        return true;
    }

    bool completedProjects()
    {
        if (peek('n'))
            return literal("null");
        return take('[') && elements([&] {
            RawString s;
            return string(s) && (!s.escaped || unescape(s.raw).has_value());
        });
    }

    static constexpr unsigned kSessionsKey = 1;
    static constexpr unsigned kCompletedKey = 2;

    std::shared_ptr<SessionLog> finish()
    {
        skipSpace();
        if (m_p != m_end)
            return nullptr;
        return m_builder.finish();
    }

    bool row()
    {
        if (!rowObject())
            return false;
        if (m_resume)
            m_resume->rows.push_back({m_p - m_begin, m_builder.extent()});
        return true;
    }

    bool member(std::string_view key)
    {
        if (key == "sessions") {
            if (!once(m_seen, kSessionsKey))
                return false;
            if (peek('n'))
                return literal("null");
            if (m_resume)
                m_resume->keysBeforeList = m_seen & ~kSessionsKey;
            return take('[') && elements([&] { return row(); });
        }
        if (key == "completed_projects")
            return once(m_seen, kCompletedKey) && completedProjects();
        return skipValue(1);
    }

    bool topLevel()
    {
        if (!take('{'))
            return false;
        return members([&](std::string_view key) { return member(key); });
    }

    // After a member of the top-level object: any further members, then "}".
    bool restOfObject()
    {
        while (take(',')) {
            RawString key;
            if (!string(key) || key.escaped || !take(':') || !member(key.raw))
                return false;
        }
        return take('}');
    }

    const char *m_begin;
    const char *m_p;
    const char *m_end;
    Resume *m_resume;
    unsigned m_seen = 0; // top-level keys read so far
    SessionLogBuilder m_builder;
    Cache m_apps;
    Cache m_names;
    Cache m_dates;
    std::vector<SessionLogBuilder::Part> m_segments;
};

} // namespace

std::shared_ptr<SessionLog> decode(QByteArrayView bytes, Resume *resume)
{
    return Parser(bytes, resume).run();
}

bool decodeFrom(std::shared_ptr<SessionLog> &log, Resume &resume, QByteArrayView bytes, qsizetype prefix)
{
    // The last row that ends within the prefix; everything up to it reads the same.
    const auto kept = std::upper_bound(resume.rows.begin(), resume.rows.end(), prefix,
                                       [](qsizetype at, const Resume::RowEnd &row) { return at < row.offset; });
    if (kept == resume.rows.begin() || !log)
        return false;
    const Resume::RowEnd from = *std::prev(kept);
    resume.rows.erase(kept, resume.rows.end());
    SessionLogBuilder builder(std::move(log));
    builder.rewindTo(from.extent);
    log = Parser(bytes, &resume, std::move(builder)).runFrom(from.offset, resume.keysBeforeList);
    return log != nullptr;
}

} // namespace SessionLogDecoder
