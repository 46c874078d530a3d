/*
 * Holds LogReader against a plain model: the test rewrites one file round after round, keeps the
 * previous bytes in memory, and checks what compare() reports against what the two byte arrays
 * really have in common. Edits derives each new content from the last one or replaces it. One
 * reader lives through all rounds of a row, because compare() answers relative to the call before
 * it. A second test passes a descriptor of -1, which stands for no file.
 */
#include "engine/LogReader.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <random>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The reader keeps only digests of the bytes it read. Whatever the next file holds,
// what it reports as shared with the last reading must really be shared (a wrong byte
// there is a wrong figure on screen), and what it hands over must be the file's bytes.
class TestLogReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reportsOnlyWhatTheBytesShare_data();
    void reportsOnlyWhatTheBytesShare();
    void noFileReadsAsNoBytes();
};

namespace {

class Edits
{
public:
    explicit Edits(quint32 seed) : m_random(seed) {}
    // Draws from 0 to n - 1, so callers pass size + 1 where the end itself is a valid position.
    int below(int n) { return n <= 0 ? 0 : int(m_random() % quint32(n)); }

    QByteArray text(int n)
    {
        QByteArray bytes;
        for (int i = 0; i < n; ++i)
            bytes.append("{}[],:\" abc123"[below(14)]);
        return bytes;
    }

    // Edits its own copy of the bytes. at may equal the size: an insert then appends, while the
    // removal and the one-byte case change nothing.
    QByteArray next(QByteArray bytes)
    {
        const int at = below(int(bytes.size()) + 1);
        switch (below(7)) {
        case 0: return bytes;                                    // the same bytes again
        case 1: return bytes + text(1 + below(300));             // an append
        case 2: return bytes.insert(at, text(1 + below(40)));    // grows in the middle
        case 3: return bytes.remove(at, 1 + below(40));          // shrinks in the middle
        case 4: if (at < bytes.size()) bytes[at] = char(bytes[at] ^ 1); return bytes; // one byte, same size
        case 5: return bytes.left(at);                           // cut short
        default: return text(below(3000));                       // another file altogether
        }
    }

private:
    std::mt19937 m_random;
};

qsizetype sharedPrefix(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    return std::mismatch(a.begin(), a.begin() + n, b.begin()).first - a.begin();
}

} // namespace

void TestLogReader::reportsOnlyWhatTheBytesShare_data()
{
    QTest::addColumn<qsizetype>("block");
    QTest::newRow("one byte") << qsizetype(1);
    QTest::newRow("odd") << qsizetype(61);
    QTest::newRow("larger than the file") << qsizetype(8192);
}

void TestLogReader::reportsOnlyWhatTheBytesShare()
{
    QFETCH(qsizetype, block);
    TestEnvironment env;
    const QString path = env.root() + u"/log"_s;
    Edits edits(99);
    LogReader reader(block);
    // Empty to match a reader that has compared nothing yet: if the first round writes no bytes,
    // same must be true.
    QByteArray before;
    for (int round = 0; round < 600; ++round) {
        const QByteArray after = edits.next(before);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(after), after.size());
        // Closing flushes QFile's buffer; the separate descriptor opened next could otherwise see
        // too few bytes.
        f.close();
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const LogReader::Comparison c = reader.compare(fd);
        const qsizetype from = edits.below(int(after.size()) + 1);
        const qsizetype until = edits.below(2) ? -1 : from + edits.below(int(after.size() - from) + 1);
        const QByteArray part = reader.read(fd, from, until).toByteArray();
        ::close(fd);

        const QString at = u"round %1"_s.arg(round);
        QVERIFY2(c.same == (after == before), qPrintable(at));
        QCOMPARE(c.size, after.size());
        // With blocks of 61 and 150 shared bytes of a longer earlier file, the reader must report
        // at least 122 (two blocks) and at most 150. If the whole earlier file is shared, as after
        // an append, its full length is required.
        const qsizetype shared = sharedPrefix(before, after);
        QVERIFY2(c.prefix <= shared, qPrintable(at));
        // Every whole block within the shared bytes is found.
        QVERIFY2(c.prefix >= (shared == before.size() ? shared : shared / block * block), qPrintable(at));
        // Prefix and suffix must not overlap: from "aa" to "aaa" both could claim 2 bytes, but
        // together they may cover only the 2 of the shorter.
        QVERIFY2(c.prefix + c.suffix <= qMin(before.size(), after.size()), qPrintable(at));
        QVERIFY2(before.right(c.suffix) == after.right(c.suffix), qPrintable(at));
        QCOMPARE(part, after.mid(from, until < 0 ? -1 : until - from));
        before = after;
    }
}

void TestLogReader::noFileReadsAsNoBytes()
{
    TestEnvironment env;
    const QString path = env.root() + u"/log"_s;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\"sessions\": []}");
    f.close();
    LogReader reader(4);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(!reader.compare(fd).same);
    ::close(fd);
    // Losing the file counts as a change to empty contents, so the same call repeated below does
    // report same.
    const LogReader::Comparison none = reader.compare(-1);
    QVERIFY(!none.same);
    QCOMPARE(none.prefix, 0);
    QCOMPARE(none.size, 0);
    QVERIFY(reader.read(-1, 0).isEmpty());
    QVERIFY(reader.compare(-1).same);
}

QTEST_GUILESS_MAIN(TestLogReader)
#include "tst_log_reader.moc"
