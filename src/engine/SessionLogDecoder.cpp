#include "engine/SessionLogDecoder.h"

#include "engine/JsonCursor.h"
#include "engine/TextScan.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace SessionLogDecoder {

namespace {

class Parser : JsonCursor
{
public:
    Parser(QByteArrayView bytes, Resume *resume, SessionLogBuilder builder = {})
        : JsonCursor(bytes.data(), bytes.data() + bytes.size()), m_resume(resume), m_builder(std::move(builder))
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

    // After each row read by runFrom: where reading goes on, past rows put back in
    // place by the call, or -1 to read on from where it stands.
    using Rejoin = std::function<qsizetype(qsizetype offset, SessionLogBuilder &builder)>;

    // Past the row that ended at `offset`: the rest of the list, then of the object.
    // The bytes come from `source` up to `until`, where a row ends that may be put back
    // with all the rows after it (-1: none), and from wherever reading goes on after.
    std::shared_ptr<SessionLog> runFrom(const Source &source, qsizetype offset, qsizetype until,
                                        unsigned keysBeforeList, const Rejoin &rejoin)
    {
        moveTo(source, offset, until);
        m_seen = keysBeforeList | kSessionsKey;
        for (;;) {
            if (m_bounded && m_p == m_end) // those rows could not be put back: read on
                moveTo(source, here(), -1);
            if (!take(','))
                break;
            if (!row())
                return nullptr;
            if (const qsizetype past = rejoin(here(), m_builder); past >= 0)
                moveTo(source, past, -1);
        }
        if (!take(']') || !restOfObject())
            return nullptr;
        return finish();
    }

private:
    using Cache = std::unordered_map<std::string_view, qint32>;
    using Intern = qint32 (SessionLogBuilder::*)(const QString &);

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

    // As the general reader takes "started": a number, a text, or any other value as 0.
    bool startedField(SessionLogBuilder::Started &out)
    {
        using Form = SessionLog::StartedForm;
        skipSpace();
        if (m_p == m_end)
            return false;
        switch (*m_p) {
        case 'n': return literal("null") && ((out = {}), true);
        case '"': {
            RawString s;
            if (!string(s))
                return false;
            auto text = s.escaped ? unescape(s.raw)
                                  : std::optional(TextScan::fromUtf8KeepingMarks(s.raw.data(), qsizetype(s.raw.size())));
            if (!text)
                return false;
            out = {Form::text, 0, std::move(*text)};
            return true;
        }
        case 't': case 'f': case '{': case '[': out = {Form::number, 0, {}}; return skipValue(1);
        default: out = {Form::number, 0, {}}; return numberValue(out.seconds);
        }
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
            return once(seen, 8) && startedField(out.started);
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
        SessionLogBuilder::RowFields row;
        unsigned seen = 0;
        m_segments.clear();
        const bool ok = members([&](std::string_view key) {
            bool handled = false;
            if (const bool partOk = part(key, seen, row.own, handled); handled)
                return partOk;
            if (key == "date")
                return once(seen, 16) && textField(row.date, m_dates, &SessionLogBuilder::internDate);
            if (key == "billed")
                return once(seen, 32) && booleanField(row.billed);
            if (key == "major")
                return once(seen, 64) && booleanField(row.major);
            if (key == "manual")
                return once(seen, 128) && booleanField(row.manual);
            if (key == "segments") {
                if (!once(seen, 256))
                    return false;
                if (peek('n'))
                    return literal("null");
                row.hasSegments = true;
                return take('[') && elements([&] { return segment(); });
            }
            return skipValue(1);
        });
        if (!ok)
            return false;
        m_builder.addRow(row, m_segments);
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
        if (m_p != m_end || m_bounded) // the file goes on after a bounded piece
            return nullptr;
        if (m_resume)
            m_resume->size = m_end - m_begin + m_base;
        return m_builder.finish();
    }

    bool row()
    {
        if (!rowObject())
            return false;
        if (m_resume)
            m_resume->rows.push_back({here(), m_builder.extent()});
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

    qsizetype here() const { return m_p - m_begin + m_base; }

    void moveTo(const Source &source, qsizetype from, qsizetype until)
    {
        const QByteArrayView bytes = source(from, until);
        m_begin = m_p = bytes.data();
        m_end = m_begin + bytes.size();
        m_base = from;
        m_bounded = until >= 0;
        // Their keys point into the bytes read before.
        m_apps.clear();
        m_names.clear();
        m_dates.clear();
    }

    Resume *m_resume;
    unsigned m_seen = 0; // top-level keys read so far
    SessionLogBuilder m_builder;
    Cache m_apps;
    Cache m_names;
    Cache m_dates;
    std::vector<SessionLogBuilder::Part> m_segments;
    qsizetype m_base = 0;     // where the bytes stand in the file: offsets are the file's
    bool m_bounded = false; // the bytes end before the file does
};

} // namespace

std::shared_ptr<SessionLog> decode(QByteArrayView bytes, Resume *resume)
{
    return Parser(bytes, resume).run();
}

namespace {

// The last row that ends within the prefix; everything up to it reads the same.
template<typename Rows>
auto pastKept(Rows &rows, qsizetype prefix)
{
    return std::upper_bound(rows.begin(), rows.end(), prefix,
                            [](qsizetype at, const Resume::RowEnd &row) { return at < row.offset; });
}

} // namespace

bool decodeFrom(std::shared_ptr<SessionLog> &log, Resume &resume, const Source &source, qsizetype size,
                qsizetype prefix, qsizetype suffix)
{
    const auto kept = pastKept(resume.rows, prefix);
    if (kept == resume.rows.begin() || !log)
        return false;
    const Resume::RowEnd from = *std::prev(kept);
    // The old rows that end within the suffix: the bytes from their end on are the same.
    const qsizetype shift = size - resume.size;
    const qsizetype suffixStart = resume.size - qMin(suffix, qMin(resume.size, size) - prefix);
    const auto later = std::lower_bound(kept, resume.rows.end(), suffixStart,
                                        [](const Resume::RowEnd &row, qsizetype at) { return row.offset < at; });
    const std::vector<Resume::RowEnd> old(later, resume.rows.end());
    resume.rows.erase(kept, resume.rows.end());

    SessionLogBuilder builder(std::move(log));
    SessionLogBuilder::Taken taken;
    if (old.size() > 1) // a row to put back after the one where reading meets the suffix
        taken = builder.rewindKeeping(from.extent);
    else
        builder.rewindTo(from.extent);
    // Reading stands at the end of a row in the suffix, with the texts the log held there:
    // every row after it reads as before, so it is put back in place, not read again.
    const auto rejoin = [&](qsizetype at, SessionLogBuilder &b) -> qsizetype {
        if (old.size() < 2 || at - shift < old.front().offset || at - shift > old[old.size() - 2].offset)
            return -1;
        const auto end = std::lower_bound(old.begin(), old.end(), at - shift,
                                          [](const Resume::RowEnd &row, qsizetype o) { return row.offset < o; });
        const SessionLogBuilder::Extent here = b.extent();
        if (end->offset != at - shift || !b.rejoin(taken, end->extent))
            return -1;
        // The texts are as they were; only the counts of rows, units, segments and started
        // texts before moved.
        for (auto row = std::next(end); row != old.end(); ++row) {
            Resume::RowEnd moved = *row;
            moved.offset += shift;
            moved.extent.rows += here.rows - end->extent.rows;
            moved.extent.units += here.units - end->extent.units;
            moved.extent.segments += here.segments - end->extent.segments;
            moved.extent.startedTexts += here.startedTexts - end->extent.startedTexts;
            resume.rows.push_back(moved);
        }
        return old.back().offset + shift;
    };
    // Of an edit in the middle, only the rows up to the first that may be put back are read.
    const qsizetype until = old.size() > 1 ? old.front().offset + shift : -1;
    log = Parser({}, &resume, std::move(builder)).runFrom(source, from.offset, until, resume.keysBeforeList, rejoin);
    return log != nullptr;
}

bool decodeFrom(std::shared_ptr<SessionLog> &log, Resume &resume, QByteArrayView bytes, qsizetype prefix,
                qsizetype suffix)
{
    const auto source = [bytes](qsizetype from, qsizetype until) {
        return bytes.sliced(from, (until < 0 ? bytes.size() : until) - from);
    };
    return decodeFrom(log, resume, source, bytes.size(), prefix, suffix);
}

} // namespace SessionLogDecoder
