#include "engine/SessionLog.h"

#include "data/AppDataPaths.h"
#include "engine/FileStamp.h"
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
