#include "engine/SessionLog.h"

#include "data/AppDataPaths.h"
#include "data/DayText.h"
#include "data/SaturatingAdd.h"
#include "engine/FileStamp.h"
#include "engine/TextInterning.h"
#include "engine/SessionLogDecoder.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Reuse
{
    std::mutex mutex;
    QByteArray bytes;                 // the log as last read
    std::shared_ptr<SessionLog> log;  // their decode
    SessionLogDecoder::Resume resume; // where its rows end, when the fast reader read it
    std::vector<char> chunk = std::vector<char>(size_t(256) << 10); // stays in cache while compared
    QByteArray before; // the last bytes from where the new ones first differ
    FileStamp stamp;   // the file the bytes were read from
    quint64 generation = 0;

    // Whether the file is, by its identity and times, the one last read.
    bool untouched() const
    {
        return log && stamp.stillHolds(FileStamp::of(AppDataPaths::filePath(kSessionsFileName)));
    }
    std::shared_ptr<const SessionLog> handOut(quint64 *wanted)
    {
        if (wanted)
            *wanted = generation;
        return log;
    }
};

Reuse &reuse()
{
    static Reuse r;
    return r;
}

// Fresh memory costs a fault per page at first touch, and a fault is slow where the
// program runs in a virtual machine: the pages of a new buffer are asked for at once.
void populate(char *data, qsizetype size)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr begin = (quintptr(data) + page - 1) & ~(page - 1);
    const quintptr end = (quintptr(data) + quintptr(size)) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE); // a hint: failing is fine
}

// Everything left in the file, appended to `into`, whose pages are already in memory:
// a log of years read into fresh memory would cost more in page faults than in copying.
void readRest(QFile &file, QByteArray &into)
{
    const qint64 expected = file.size();
    if (into.capacity() < expected) {
        into.reserve(expected + expected / 8); // room for the rows still to come
        populate(into.data(), expected); // the room beyond stays untouched until used
    }
    for (;;) {
        qsizetype got = into.size();
        if (into.capacity() - got < 4096)
            into.reserve(into.capacity() * 2);
        into.resize(into.capacity());
        const qint64 n = file.read(into.data() + got, into.size() - got);
        into.resize(got + qMax<qint64>(n, 0));
        if (n <= 0)
            return;
    }
}

// How many trailing bytes `now` shares with `tail`, the end of the old bytes, at
// most `limit`. Compared a block at a time from the end.
qsizetype sharedEnd(const QByteArray &now, const QByteArray &tail, qsizetype limit)
{
    constexpr qsizetype kBlock = 4096;
    qsizetype n = 0;
    while (n < limit) {
        const qsizetype step = qMin(kBlock, limit - n);
        const char *a = now.constData() + now.size() - n - step;
        const char *b = tail.constData() + tail.size() - n - step;
        if (std::memcmp(a, b, size_t(step)) != 0) {
            const auto ra = std::make_reverse_iterator(a + step);
            return n + (std::mismatch(ra, ra + step, std::make_reverse_iterator(b + step)).first - ra);
        }
        n += step;
    }
    return n;
}

// Reads the whole file over the bytes last read, comparing while it reads: the old
// bytes are kept up to the first difference and only the rest is copied, the old rest
// set aside in `tail` to find how many trailing bytes old and new share (`suffix`).
// The number of leading bytes they share; `same` when nothing changed.
qsizetype readOver(QFile &file, QByteArray &bytes, std::vector<char> &chunk, QByteArray &tail, qsizetype &suffix,
                   bool &same)
{
    suffix = 0;
    const qsizetype old = bytes.size();
    qsizetype offset = 0;
    for (;;) {
        const qint64 n = file.read(chunk.data(), qint64(chunk.size()));
        if (n <= 0) {
            same = offset == old;
            bytes.resize(offset); // the file is shorter, or unreadable from here on
            return offset;
        }
        const qsizetype comparable = qMin<qsizetype>(n, old - offset);
        const char *now = chunk.data();
        const char *before = bytes.constData() + offset;
        if (comparable == n && std::memcmp(now, before, size_t(n)) == 0) {
            offset += n;
            continue;
        }
        const qsizetype shared = std::mismatch(now, now + comparable, before).first - now;
        tail.resize(0);
        tail.append(before, old - offset);
        bytes.resize(offset);
        bytes.append(chunk.data(), n);
        readRest(file, bytes);
        same = false;
        const qsizetype prefix = offset + shared;
        suffix = sharedEnd(bytes, tail, qMin(old, bytes.size()) - prefix);
        return prefix;
    }
}

// The fast reader, else the general one.
std::shared_ptr<SessionLog> decodeWhole(const QByteArray &bytes, SessionLogDecoder::Resume &resume)
{
    if (auto log = SessionLogDecoder::decode(bytes, &resume))
        return log;
    resume.clear();
    SessionLogBuilder builder;
    if (const auto file = SessionsFile::decode(bytes))
        for (const LogRow &row : file->sessions)
            builder.addRow(row);
    return builder.finish();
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
    const qint32 id = internText(m_log->dateIndex, m_log->dates, date);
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
    m_log->rows.push_back({own.duration.value_or(0), named ? own.name : SessionLog::kAbsent, date, own.app, billed});
    if (named)
        tally(*m_log, m_log->rows.back());
}

SessionLogBuilder::Extent SessionLogBuilder::extent() const
{
    return {qint32(m_log->rows.size()), qint32(m_log->units.size()), qint32(m_log->names.size()),
            qint32(m_log->apps.size()), qint32(m_log->dates.size())};
}

void SessionLogBuilder::rewindTo(const Extent &e)
{
    SessionLog &log = *m_log;
    // The names whose figures the dropped rows fed are added up again from the rows kept.
    std::vector<bool> touched(size_t(e.names), false);
    bool any = false;
    for (size_t i = size_t(e.rows); i < log.rows.size(); ++i) {
        const qint32 name = log.rows[i].name;
        if (name != SessionLog::kAbsent && name < e.names) {
            touched[size_t(name)] = true;
            any = true;
        }
    }
    log.rows.resize(size_t(e.rows));
    log.units.resize(size_t(e.units));
    const auto forget = [](QHash<QString, qint32> &index, QStringList &texts, qint32 count) {
        for (qsizetype i = count; i < texts.size(); ++i)
            index.remove(texts[i]);
        texts.resize(count);
    };
    forget(log.nameIndex, log.names, e.names);
    forget(log.appIndex, log.apps, e.apps);
    forget(log.dateIndex, log.dates, e.dates);
    log.figures.resize(size_t(e.names));
    log.dayOfDate.resize(size_t(e.dates));
    if (any)
        retally(log, touched);
}

void SessionLogBuilder::retally(SessionLog &log, const std::vector<bool> &touched)
{
    for (size_t i = 0; i < touched.size(); ++i)
        if (touched[i])
            log.figures[i] = {};
    for (const SessionLog::RowRecord &row : log.rows)
        if (row.name != SessionLog::kAbsent && touched[size_t(row.name)])
            tally(log, row);
}

SessionLogBuilder::Taken SessionLogBuilder::rewindKeeping(const Extent &e)
{
    const SessionLog &log = *m_log;
    const auto tail = [](const auto &all, qint32 from) { return std::decay_t<decltype(all)>(all.begin() + from, all.end()); };
    Taken taken{e,
                tail(log.rows, e.rows),
                tail(log.units, e.units),
                log.names.mid(e.names),
                log.apps.mid(e.apps),
                log.dates.mid(e.dates),
                tail(log.dayOfDate, e.dates),
                log.figures};
    rewindTo(e);
    return taken;
}

bool SessionLogBuilder::rejoin(const Taken &taken, const Extent &at)
{
    SessionLog &log = *m_log;
    const Extent now = extent();
    const Extent &from = taken.from;
    if (now.names != at.names || now.apps != at.apps || now.dates != at.dates)
        return false;
    const auto sameTexts = [](const QStringList &texts, const QStringList &before, qint32 start) {
        return std::equal(texts.begin() + start, texts.end(), before.begin());
    };
    if (!sameTexts(log.names, taken.names, from.names) || !sameTexts(log.apps, taken.apps, from.apps)
        || !sameTexts(log.dates, taken.dates, from.dates))
        return false;

    // The figures are the old ones, but for the names of the rows read again and of the
    // old rows they replace: those are added up again over the whole log.
    std::vector<bool> touched(taken.figures.size(), false);
    for (size_t i = size_t(from.rows); i < log.rows.size(); ++i)
        if (log.rows[i].name != SessionLog::kAbsent)
            touched[size_t(log.rows[i].name)] = true;
    for (qint32 i = 0; i < at.rows - from.rows; ++i)
        if (taken.rows[size_t(i)].name != SessionLog::kAbsent)
            touched[size_t(taken.rows[size_t(i)].name)] = true;

    log.rows.insert(log.rows.end(), taken.rows.begin() + (at.rows - from.rows), taken.rows.end());
    log.units.insert(log.units.end(), taken.units.begin() + (at.units - from.units), taken.units.end());
    const auto restore = [](QHash<QString, qint32> &index, QStringList &texts, const QStringList &before, qint32 start) {
        for (qsizetype i = texts.size() - start; i < before.size(); ++i) {
            index.insert(before[i], qint32(texts.size()));
            texts.append(before[i]);
        }
    };
    restore(log.nameIndex, log.names, taken.names, from.names);
    restore(log.appIndex, log.apps, taken.apps, from.apps);
    restore(log.dateIndex, log.dates, taken.dates, from.dates);
    log.dayOfDate.insert(log.dayOfDate.end(), taken.dayOfDate.begin() + (now.dates - from.dates), taken.dayOfDate.end());
    log.figures = taken.figures;
    retally(log, touched);
    return true;
}

void SessionLogBuilder::tally(SessionLog &log, const SessionLog::RowRecord &row)
{
    SessionLog::NameFigures &f = log.figures[size_t(row.name)];
    f.seconds = addSaturating(f.seconds, row.seconds);
    f.rows += 1;
    f.billedRows += row.billed ? 1 : 0;
    const QString &dateText = row.date == SessionLog::kAbsent ? QString() : log.dates[row.date];
    if (dateText > f.latestDate)
        f.latestDate = dateText;
}

std::shared_ptr<SessionLog> SessionLogBuilder::finish()
{
    return std::exchange(m_log, std::make_shared<SessionLog>());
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
    SessionLogDecoder::Resume unused;
    return decodeWhole(bytes, unused);
}

bool SessionLog::unchangedSince(quint64 generation)
{
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    return r.generation == generation && r.untouched();
}

std::shared_ptr<const SessionLog> SessionLog::load(quint64 *generation)
{
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    if (r.untouched())
        return r.handOut(generation);

    const QString path = AppDataPaths::filePath(kSessionsFileName);
    const qint64 readAt = FileStamp::nowNs();
    RegularFile::Handle handle(path, RegularFile::kLogMaxBytes);
    QFile file;
    const bool usable = handle.state() == RegularFile::State::Good;
    // An unusable file stays unusable, and so does the empty log made of it, for as
    // long as the same file stands there.
    r.stamp = usable ? FileStamp::of(handle.identity(), readAt) : FileStamp::of(path);
    const bool opened = usable
        && file.open(handle.release(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    if (!opened && usable)
        r.stamp = {};

    bool same = false;
    qsizetype suffix = 0;
    const qsizetype prefix = opened ? readOver(file, r.bytes, r.chunk, r.before, suffix, same) : 0;
    if (!opened) {
        same = r.bytes.isEmpty();
        r.bytes.resize(0);
    }
    if (r.log && same)
        return r.handOut(generation);
    ++r.generation;
    // Usually the tracker appended a row or updated the last ones: only the rows after
    // the shared prefix are read again, and of an edit in the middle only the rows
    // before the shared end. A decode still held elsewhere is left as it is.
    if (r.log && !r.resume.rows.empty()) {
        if (r.log.use_count() > 1)
            r.log = std::make_shared<SessionLog>(*r.log);
        if (SessionLogDecoder::decodeFrom(r.log, r.resume, r.bytes, prefix, suffix))
            return r.handOut(generation);
    }
    // Let go of the old decode first: only one log's worth of memory at a time.
    r.log.reset();
    r.log = decodeWhole(r.bytes, r.resume);
    return r.handOut(generation);
}

void SessionLog::forgetReuse()
{
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    r.log.reset();
    r.stamp = {};
    r.resume.clear();
    r.bytes = QByteArray();
    r.before = QByteArray();
}
