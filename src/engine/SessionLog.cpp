#include "engine/SessionLog.h"

#include "data/AppDataPaths.h"
#include "engine/FileStamp.h"
#include "engine/LogReader.h"
#include "engine/SessionLogDecoder.h"
#include "platform/RegularFile.h"

#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace {

struct Reuse
{
    std::mutex mutex;
    std::optional<LogReader> reader{std::in_place}; // what is kept of the log's bytes as last read
    std::shared_ptr<SessionLog> log;  // their decode
    SessionLogDecoder::Resume resume; // where its rows end, when the fast reader read it
    FileStamp stamp;                  // the file the bytes were read from
    quint64 generation = 0;

    // Whether the file is, by its identity and times, the one last read.
    bool untouched() const
    {
        return log && stamp.stillHolds(FileStamp::of(AppDataPaths::filePath(kSessionsFileName)));
    }
    // The file is compared and then read in parts: one written over in place meanwhile
    // (a rename leaves the open file as it was) is read whole next time.
    std::shared_ptr<const SessionLog> afterReading(int fd, const struct stat &opened, quint64 *wanted)
    {
        struct stat now {};
        if (fd >= 0
            && (::fstat(fd, &now) != 0 || FileStamp::of(now, 0).identity() != FileStamp::of(opened, 0).identity())) {
            stamp = {};
            resume.clear();
            reader->forget();
        }
        return handOut(wanted);
    }
    std::shared_ptr<const SessionLog> handOut(quint64 *wanted)
    {
        reader->settle();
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

// The fast reader, else the general one.
std::shared_ptr<SessionLog> decodeWhole(QByteArrayView bytes, SessionLogDecoder::Resume &resume)
{
    if (auto log = SessionLogDecoder::decode(bytes, &resume))
        return log;
    resume.clear();
    SessionLogBuilder builder;
    if (const auto file = SessionsFile::decode(QByteArray::fromRawData(bytes.data(), bytes.size())))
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
    const RegularFile::Handle handle(path, RegularFile::kLogMaxBytes);
    // An unusable file stays unusable, and so does the empty log made of it, for as
    // long as the same file stands there; it reads as no bytes at all.
    const bool usable = handle.state() == RegularFile::State::Good;
    r.stamp = usable ? FileStamp::of(handle.identity(), readAt) : FileStamp::of(path);
    const int fd = usable ? handle.fd() : -1;

    const LogReader::Comparison compared = r.reader->compare(fd);
    if (r.log && compared.same)
        return r.handOut(generation);
    ++r.generation;
    // Usually the tracker appended a row or updated the last ones: only the rows after
    // the shared prefix are read again, and of an edit in the middle only the rows
    // before the shared end. A decode still held elsewhere is left as it is.
    const auto source = [&r, fd](qsizetype from, qsizetype until) { return r.reader->read(fd, from, until); };
    if (r.log && !r.resume.rows.empty()) {
        if (r.log.use_count() > 1)
            r.log = std::make_shared<SessionLog>(*r.log);
        if (SessionLogDecoder::decodeFrom(r.log, r.resume, source, compared.size, compared.prefix, compared.suffix))
            return r.afterReading(fd, handle.identity(), generation);
    }
    // Let go of the old decode first: only one log's worth of memory at a time.
    r.log.reset();
    r.log = decodeWhole(source(0, -1), r.resume);
    return r.afterReading(fd, handle.identity(), generation);
}

void SessionLog::forgetReuse()
{
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    r.log.reset();
    r.stamp = {};
    r.resume.clear();
    r.reader->forget();
}

void SessionLog::setBlockBytesForTesting(qsizetype bytes)
{
    forgetReuse();
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    r.reader.emplace(bytes);
}
