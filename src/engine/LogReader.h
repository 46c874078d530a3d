#pragma once

#include <QByteArrayView>

#include <memory>
#include <vector>

// Reads the session log again after a change without keeping its bytes in between: a
// log of years is tens of megabytes, more than everything else the program holds at
// launch. What stays is a digest of each block of the bytes last read. One pass
// through a small buffer compares the file with them: the blocks that still match tell
// how many leading and trailing bytes are unchanged. Then only the bytes the decoder
// asks for are read into memory, into a buffer that is reused while it is small:
// fresh memory is slow to fault in, and holding a large buffer would hold the log twice.
class LogReader
{
public:
    // Small enough that a tracker's append reads back little more than its row;
    // large enough that the digests of a million rows stay a few kilobytes.
    static constexpr qsizetype kBlockBytes = qsizetype(64) << 10;

    explicit LogReader(qsizetype blockBytes = kBlockBytes);
    ~LogReader();
    LogReader(const LogReader &) = delete;
    LogReader &operator=(const LogReader &) = delete;

    struct Comparison
    {
        bool same = false;    // the bytes last compared, to the last byte
        qsizetype prefix = 0; // leading bytes known to equal the last comparison's
        qsizetype suffix = 0; // trailing bytes known to equal its, not reaching into the prefix
        qsizetype size = 0;   // of the file now
    };

    // Reads all of the open file `fd` (-1 for none: no bytes) and compares it with the
    // last comparison. A read error ends the file there.
    Comparison compare(int fd);
    // The bytes [from, to) of the file last compared (-1: to its end), valid until the
    // next call. Fewer when the file has been cut short since.
    QByteArrayView read(int fd, qsizetype from, qsizetype to = -1);
    // After decoding: the buffer goes unless it is small enough to serve the next append.
    void settle();
    void forget();

private:
    struct Buffer;
    qsizetype blockLength(qsizetype block, qsizetype size) const;
    qsizetype comparePrefix(int fd, const std::vector<quint64> &old, qsizetype oldSize);
    qsizetype compareSuffix(int fd, const std::vector<quint64> &old, qsizetype oldSize, qsizetype from,
                            qsizetype prefix);

    qsizetype m_block;
    qsizetype m_size = 0;             // of the bytes last compared
    std::vector<quint64> m_digests;   // of each block of them
    std::vector<char> m_chunk;        // a few blocks, while comparing
    std::unique_ptr<Buffer> m_buffer; // the bytes the decoder asked for
};
