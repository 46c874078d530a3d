#include "engine/LogReader.h"

#include <QHash>

#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A buffer that stays in use between readings is what an append reads into; anything
// larger is a reading of most of the log, and holding it would hold the log twice.
constexpr qsizetype kKeptBufferBytes = qsizetype(1) << 20;
constexpr qsizetype kHugePageBytes = qsizetype(2) << 20;

quint64 digest(const char *data, qsizetype length)
{
    // A seed lets Qt use its AES hash, which runs at memory speed.
    return quint64(qHashBits(data, size_t(length), size_t(0x9e3779b97f4a7c15ULL)));
}

// Up to `length` bytes at `offset`; fewer only at the end of the file or on an error.
qsizetype readAt(int fd, char *into, qsizetype length, qsizetype offset)
{
    qsizetype got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, into + got, size_t(length - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    return got;
}

qsizetype pageSize()
{
    static const auto page = qsizetype(sysconf(_SC_PAGESIZE));
    return page;
}

} // namespace

// Mapped memory of its own, not the heap's: a buffer of tens of megabytes given back to
// malloc would raise its threshold for mapping and leave later large blocks in arenas
// that are never returned to the system.
struct LogReader::Buffer
{
    char *data = nullptr;
    qsizetype capacity = 0;

    ~Buffer() { release(); }

    void release()
    {
        if (data)
            ::munmap(data, size_t(capacity));
        data = nullptr;
        capacity = 0;
    }

    // Room for `size` bytes; what was there is let go.
    void reserve(qsizetype size)
    {
        if (size <= capacity)
            return;
        release();
        const bool huge = size >= kHugePageBytes;
        const qsizetype unit = huge ? kHugePageBytes : pageSize();
        const qsizetype want = qMax((size + unit - 1) / unit * unit, unit);
        void *p = ::mmap(nullptr, size_t(want), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            qBadAlloc();
        // Fresh memory is slow to fault in and first write where the program runs in a
        // virtual machine, page by page: reading the whole log into small pages took
        // 90 ms at 100,000 rows, into huge ones a few. The pages are also asked for at
        // once. Hints both: failing is fine.
        if (huge)
            ::madvise(p, size_t(want), MADV_HUGEPAGE);
        ::madvise(p, size_t(want), MADV_POPULATE_WRITE);
        data = static_cast<char *>(p);
        capacity = want;
    }
};

// Blocks are read a few at a time: fewer calls, and the block just read is still in
// the cache when it is digested.
constexpr qsizetype kBlocksARead = 4;

LogReader::LogReader(qsizetype blockBytes)
    : m_block(blockBytes), m_chunk(size_t(blockBytes * kBlocksARead)), m_buffer(std::make_unique<Buffer>())
{
}

LogReader::~LogReader() = default;

qsizetype LogReader::blockLength(qsizetype block, qsizetype size) const
{
    return qMin(m_block, size - block * m_block);
}

// Digests every block of the file, and returns the first block that differs from
// the old ones, or the count of blocks when none does.
qsizetype LogReader::comparePrefix(int fd, const std::vector<quint64> &old, qsizetype oldSize)
{
    const auto oldBlocks = qsizetype(old.size());
    qsizetype firstDiff = -1;
    m_digests.clear();
    m_size = 0;
    for (;;) {
        const qsizetype n = fd < 0 ? 0 : readAt(fd, m_chunk.data(), qsizetype(m_chunk.size()), m_size);
        for (qsizetype at = 0; at < n; at += m_block) {
            const qsizetype length = qMin(m_block, n - at);
            const quint64 d = digest(m_chunk.data() + at, length);
            const auto block = qsizetype(m_digests.size());
            if (firstDiff < 0
                && !(block < oldBlocks && length == blockLength(block, oldSize) && d == old[size_t(block)])) {
                // The old last block, when short, may be the start of a longer one now.
                const qsizetype oldLength = block < oldBlocks ? blockLength(block, oldSize) : 0;
                const bool grown = block == oldBlocks - 1 && oldLength < length
                    && digest(m_chunk.data() + at, oldLength) == old[size_t(block)];
                firstDiff = grown ? oldBlocks : block;
            }
            m_digests.push_back(d);
        }
        m_size += n;
        if (n < qsizetype(m_chunk.size()))
            return firstDiff < 0 ? qsizetype(m_digests.size()) : firstDiff;
    }
}

// The old blocks from `from` on, where they would stand now if only the bytes before
// them changed: those at the end that read the same make up the shared end.
qsizetype LogReader::compareSuffix(int fd, const std::vector<quint64> &old, qsizetype oldSize, qsizetype from,
                                   qsizetype prefix)
{
    const qsizetype shift = m_size - oldSize;
    qsizetype suffix = 0;
    for (auto block = qsizetype(old.size()) - 1; block >= from; --block) {
        const qsizetype length = blockLength(block, oldSize);
        const qsizetype at = block * m_block + shift;
        if (at < prefix || readAt(fd, m_chunk.data(), length, at) != length
            || digest(m_chunk.data(), length) != old[size_t(block)])
            break;
        suffix = oldSize - block * m_block;
    }
    return suffix;
}

LogReader::Comparison LogReader::compare(int fd)
{
    const qsizetype oldSize = m_size;
    const std::vector<quint64> old = std::move(m_digests);
    const qsizetype firstDiff = comparePrefix(fd, old, oldSize);
    Comparison c;
    c.size = m_size;
    c.same = m_size == oldSize && firstDiff == qsizetype(old.size());
    c.prefix = qMin(qMin(firstDiff * m_block, oldSize), m_size);
    if (!c.same && fd >= 0)
        c.suffix = compareSuffix(fd, old, oldSize, firstDiff, c.prefix);
    return c;
}

QByteArrayView LogReader::read(int fd, qsizetype from, qsizetype to)
{
    to = to < 0 ? m_size : qMin(to, m_size);
    if (fd < 0 || to <= from)
        return {};
    m_buffer->reserve(to - from);
    return QByteArrayView(m_buffer->data, readAt(fd, m_buffer->data, to - from, from));
}

void LogReader::settle()
{
    if (m_buffer->capacity > kKeptBufferBytes)
        m_buffer->release();
}

void LogReader::forget()
{
    m_size = 0;
    m_digests.clear();
    m_buffer->release();
}
