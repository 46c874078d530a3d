#include "engine/SessionLog.h"

#include "data/AppDataPaths.h"
#include "engine/FileStamp.h"
#include "engine/SessionLogDecoder.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <algorithm>
#include <mutex>
#include <sys/mman.h>

namespace {

// A digest of the log as last read, a hash per block from its start and another per
// block from its end: enough to find how much of new bytes the old ones share, without
// keeping the old bytes (the size of the file) all the time. Shared lengths come out
// rounded down to whole blocks, which only means a few more rows are read again.
struct BlockDigest
{
    static constexpr qsizetype kBlock = qsizetype(64) << 10;
    qsizetype size = 0;
    std::vector<size_t> head; // the whole blocks from the start
    std::vector<size_t> tail; // the whole blocks from the end, the last first

    static BlockDigest of(QByteArrayView bytes)
    {
        BlockDigest d;
        d.size = bytes.size();
        const qsizetype blocks = bytes.size() / kBlock;
        d.head.reserve(size_t(blocks) + 1);
        d.tail.reserve(size_t(blocks));
        for (qsizetype i = 0; i < blocks; ++i) {
            d.head.push_back(qHashBits(bytes.data() + i * kBlock, size_t(kBlock)));
            d.tail.push_back(qHashBits(bytes.data() + bytes.size() - (i + 1) * kBlock, size_t(kBlock)));
        }
        // The part block at the end counts as a block of the head, so that bytes that
        // differ only there do not pass for the same.
        if (const qsizetype rest = bytes.size() % kBlock)
            d.head.push_back(qHashBits(bytes.data() + blocks * kBlock, size_t(rest)));
        return d;
    }
    bool operator==(const BlockDigest &) const = default;

    // How many leading bytes the digested ones share with `now`'s, in whole blocks.
    qsizetype sharedStart(const BlockDigest &now) const
    {
        const auto shared = std::mismatch(head.cbegin(), head.cend(), now.head.cbegin(), now.head.cend()).first;
        return qMin(qsizetype(shared - head.cbegin()) * kBlock, qMin(size, now.size));
    }
    // How many trailing bytes they share, in whole blocks.
    qsizetype sharedEnd(const BlockDigest &now) const
    {
        const auto shared = std::mismatch(tail.cbegin(), tail.cend(), now.tail.cbegin(), now.tail.cend()).first;
        return qsizetype(shared - tail.cbegin()) * kBlock;
    }
};

struct Reuse
{
    std::mutex mutex;
    BlockDigest digest;               // of the log as last read
    std::shared_ptr<SessionLog> log;  // its decode
    SessionLogDecoder::Resume resume; // where its rows end, when the fast reader read it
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

// The bytes of one read, in memory of their own: mapped for the read and unmapped
// after it, they never raise the allocator's bar for what it maps, nor stay behind in
// its heap. The pages are asked for at once: a log of years faulted in a page at a
// time would cost more than the copying.
class ReadBuffer
{
public:
    ReadBuffer() = default;
    ReadBuffer(const ReadBuffer &) = delete;
    ReadBuffer &operator=(const ReadBuffer &) = delete;
    ~ReadBuffer()
    {
        if (m_data)
            munmap(m_data, size_t(m_capacity));
    }

    // Everything left in the file; false when there was no memory for it.
    bool readAll(QFile &file)
    {
        // A page more than the file, to see its end without growing.
        if (!reserve(file.size() + 4096))
            return false;
        for (;;) {
            if (m_capacity - m_size < 4096 && !reserve(m_capacity * 2))
                return false;
            const qint64 n = file.read(m_data + m_size, m_capacity - m_size);
            if (n <= 0)
                return true;
            m_size += n;
        }
    }
    // Valid while the buffer lives.
    QByteArray bytes() const { return QByteArray::fromRawData(m_data, m_size); }

private:
    bool reserve(qsizetype capacity)
    {
        void *data = m_data ? mremap(m_data, size_t(m_capacity), size_t(capacity), MREMAP_MAYMOVE)
                            : mmap(nullptr, size_t(capacity), PROT_READ | PROT_WRITE,
                                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (data == MAP_FAILED)
            return false;
        m_data = static_cast<char *>(data);
        m_capacity = capacity;
        return true;
    }

    char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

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

    // The whole file in fresh memory, let go of once decoded: the digest tells how
    // much of it was read before. A file that could not be read whole counts as none.
    ReadBuffer buffer;
    const QByteArray bytes = opened && buffer.readAll(file) ? buffer.bytes() : QByteArray();
    BlockDigest digest = BlockDigest::of(bytes);
    const bool same = digest == r.digest;
    const qsizetype prefix = r.digest.sharedStart(digest);
    const qsizetype suffix = qMin(r.digest.sharedEnd(digest), qMin(r.digest.size, digest.size) - prefix);
    r.digest = std::move(digest);
    if (r.log && same)
        return r.handOut(generation);
    ++r.generation;
    // Usually the tracker appended a row or updated the last ones: only the rows after
    // the shared prefix are read again, and of an edit in the middle only the rows
    // before the shared end. A decode still held elsewhere is left as it is.
    if (r.log && !r.resume.rows.empty()) {
        if (r.log.use_count() > 1)
            r.log = std::make_shared<SessionLog>(*r.log);
        if (SessionLogDecoder::decodeFrom(r.log, r.resume, bytes, prefix, suffix))
            return r.handOut(generation);
    }
    // Let go of the old decode first: only one log's worth of memory at a time.
    r.log.reset();
    r.log = decodeWhole(bytes, r.resume);
    return r.handOut(generation);
}

void SessionLog::forgetReuse()
{
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    r.log.reset();
    r.stamp = {};
    r.resume.clear();
    r.digest = {};
}
