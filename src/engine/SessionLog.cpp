#include "engine/SessionLog.h"

#include "data/AppDataPaths.h"
#include "data/DayText.h"
#include "engine/TextInterning.h"
#include "engine/SessionLogDecoder.h"

#include <QFile>
#include <cstring>
#include <mutex>

namespace {

struct Reuse
{
    std::mutex mutex;
    QByteArray bytes;
    std::shared_ptr<const SessionLog> log;
    std::vector<char> chunk = std::vector<char>(size_t(1) << 20);
};

Reuse &reuse()
{
    static Reuse r;
    return r;
}

// Whether the open file holds exactly the known bytes. Reads through one small buffer
// that stays in memory, so an unchanged log of years costs no allocation at all.
bool holdsBytes(QFile &file, const QByteArray &known, std::vector<char> &chunk)
{
    if (file.size() != known.size())
        return false;
    qint64 offset = 0;
    while (offset < known.size()) {
        const qint64 n = file.read(chunk.data(), qMin<qint64>(qint64(chunk.size()), known.size() - offset));
        if (n <= 0 || std::memcmp(chunk.data(), known.constData() + offset, size_t(n)) != 0)
            return false;
        offset += n;
    }
    char extra;
    return file.read(&extra, 1) == 0; // grown since its size was taken
}

// The whole file into the kept buffer, whose pages are already in memory: a log of
// years read into fresh memory would cost more in page faults than in copying.
QByteArray &readWhole(QFile &file, QByteArray &into, std::vector<char> &chunk)
{
    const qint64 expected = file.seek(0) ? file.size() : 0;
    if (into.capacity() < expected)
        into.reserve(expected + expected / 8); // room for the rows still to come
    into.resize(expected);
    qint64 got = 0;
    while (got < expected) {
        const qint64 n = file.read(into.data() + got, expected - got);
        if (n <= 0)
            break;
        got += n;
    }
    into.resize(got);
    if (got == expected) { // grown since its size was taken
        for (qint64 n; (n = file.read(chunk.data(), qint64(chunk.size()))) > 0;)
            into.append(chunk.data(), n);
    }
    return into;
}

} // namespace

qint32 SessionLogBuilder::internApp(const QString &app)
{
    return internText(m_log->appIndex, m_log->apps, app);
}

qint32 SessionLogBuilder::internName(const QString &name)
{
    const qint32 id = internText(m_log->nameIndex, m_log->names, name);
    if (size_t(id) == m_log->figures.size())
        m_log->figures.emplace_back();
    return id;
}

qint32 SessionLogBuilder::internDate(const QString &date)
{
    const qint32 id = internText(m_dateIndex, m_log->dates, date);
    if (size_t(id) == m_log->dayOfDate.size()) {
        const auto day = DayText::parse(date);
        m_log->dayOfDate.push_back(day ? qint32(day->toJulianDay()) : SessionLog::kNoDay);
    }
    return id;
}

template<typename T>
qint32 SessionLogBuilder::idOf(const std::optional<T> &text, qint32 (SessionLogBuilder::*intern)(const QString &))
{
    return text ? (this->*intern)(*text) : SessionLog::kAbsent;
}

void SessionLogBuilder::addRow(const LogRow &row)
{
    std::vector<Part> segments;
    if (row.segments) {
        segments.reserve(size_t(row.segments->size()));
        for (const SessionSegment &s : *row.segments)
            segments.push_back({idOf(s.app, &SessionLogBuilder::internApp),
                                idOf(s.project, &SessionLogBuilder::internName), s.duration});
    }
    addRow(idOf(row.date, &SessionLogBuilder::internDate),
           {idOf(row.app, &SessionLogBuilder::internApp), idOf(row.project, &SessionLogBuilder::internName),
            row.duration},
           row.billed.value_or(false), row.major.value_or(false), segments);
}

void SessionLogBuilder::addRow(qint32 date, const Part &own, bool billed, bool major, const std::vector<Part> &segments)
{
    if (major && !segments.empty()) {
        for (const Part &s : segments)
            m_log->units.push_back({s.duration.value_or(0), s.app, s.name, date});
    } else {
        m_log->units.push_back({own.duration.value_or(0), own.app, own.name, date});
    }

    const bool named = own.name != SessionLog::kAbsent && !m_log->names[own.name].isEmpty();
    const qint64 seconds = own.duration.value_or(0);
    m_log->rows.push_back({seconds, named ? own.name : SessionLog::kAbsent, date, own.app, billed});
    if (!named)
        return;
    SessionLog::NameFigures &f = m_log->figures[size_t(own.name)];
    f.seconds += seconds;
    f.rows += 1;
    f.billedRows += billed ? 1 : 0;
    const QString &dateText = date == SessionLog::kAbsent ? QString() : m_log->dates[date];
    if (dateText > f.latestDate)
        f.latestDate = dateText;
}

std::shared_ptr<const SessionLog> SessionLogBuilder::finish()
{
    auto done = std::move(m_log);
    m_log = std::make_shared<SessionLog>();
    m_dateIndex.clear();
    return done;
}

std::shared_ptr<const SessionLog> SessionLog::fromRows(const QList<LogRow> &rows)
{
    SessionLogBuilder builder;
    for (const LogRow &row : rows)
        builder.addRow(row);
    return builder.finish();
}

std::shared_ptr<const SessionLog> SessionLog::fromBytes(const QByteArray &bytes)
{
    if (auto log = SessionLogDecoder::decode(bytes))
        return log;
    const auto file = SessionsFile::decode(bytes);
    return fromRows(file ? file->sessions : QList<LogRow>{});
}

std::shared_ptr<const SessionLog> SessionLog::load()
{
    QFile file(AppDataPaths::filePath(kSessionsFileName));
    const bool opened = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);

    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    if (r.log && (opened ? holdsBytes(file, r.bytes, r.chunk) : r.bytes.isEmpty()))
        return r.log;
    // Let go of the old decode first: only one log's worth of memory at a time.
    r.log.reset();
    if (opened)
        readWhole(file, r.bytes, r.chunk);
    else
        r.bytes.resize(0);
    r.log = fromBytes(r.bytes);
    return r.log;
}

void SessionLog::forgetReuse()
{
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    r.log.reset();
    r.bytes.clear();
}
