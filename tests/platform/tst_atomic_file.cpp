/*
 * Checks that replacing a file either takes full effect or leaves the old content, with no stray
 * file beside it. Most tests plant a known file, make a write succeed or fail, and then look at
 * three things: the bytes on disk, the directory listing and AtomicFile::lastFailure(). Failures
 * come from a file size limit, from a small full file system, or from a producer that gives up.
 * The batch test does the same for two files that must change together.
 */
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "support/FileSizeLimit.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

// What the user cares about: a write the disk refuses changes nothing on disk and
// says why, however far the bytes got before the refusal.
class TestAtomicFile : public QObject
{
    Q_OBJECT

private:
    // The marker text tells a file that cannot be opened from one that is empty.
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A failed check in here returns from this helper only; the test is marked as failed, but its
    // caller runs on.
    static void plant(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // Hidden files are listed too, so a temporary file whose name starts with a dot would be
    // noticed.
    static QStringList leftovers(const QString &dir)
    {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    enum class Producer { Checking, Ignoring, InPieces };
    // The lambdas capture the bytes by value, because they run after this function has returned.
    static AtomicFile::Producer producer(Producer kind, const QByteArray &bytes)
    {
        switch (kind) {
        case Producer::Checking:
            // A short count makes the producer itself report the failure.
            return [bytes](QIODevice &d) { return d.write(bytes) == bytes.size(); };
        case Producer::Ignoring: // as a PDF writer does: it never looks at the count
            return [bytes](QIODevice &d) { d.write(bytes); return true; };
        case Producer::InPieces:
            return [bytes](QIODevice &d) {
                // No count is checked here either, so an error in any of the many writes has to be
                // noticed by the writer. The last piece may be shorter than 100.
                for (qsizetype at = 0; at < bytes.size(); at += 100)
                    d.write(bytes.mid(at, 100));
                return true;
            };
        }
        return {};
    }

private Q_SLOTS:
    void refusedWriteLeavesTheOldFile_data()
    {
        QTest::addColumn<int>("producerKind");
        QTest::addColumn<qint64>("newSize");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("fileExists");
        // Full at the flush: the bytes fit in any write buffer; only the final hand-over fails.
        QTest::newRow("small, full at the flush") << int(Producer::Checking) << qint64(300) << qint64(100) << true;
        QTest::newRow("small, producer ignores counts") << int(Producer::Ignoring) << qint64(300) << qint64(100) << true;
        QTest::newRow("small, nothing fits") << int(Producer::Checking) << qint64(300) << qint64(0) << true;
        // Full at a write: the limit falls inside a file larger than any buffer.
        QTest::newRow("large, full at a write") << int(Producer::Checking) << qint64(2'000'000) << qint64(300'000) << true;
        QTest::newRow("large, producer ignores counts") << int(Producer::Ignoring) << qint64(2'000'000) << qint64(300'000) << true;
        QTest::newRow("large, written in pieces") << int(Producer::InPieces) << qint64(500'000) << qint64(70'000) << true;
        // With no file there before, a refused write must not leave a new one, not even an empty
        // one.
        QTest::newRow("new file, full at the flush") << int(Producer::Checking) << qint64(300) << qint64(100) << false;
    }

    void refusedWriteLeavesTheOldFile()
    {
        QFETCH(int, producerKind);
        QFETCH(qint64, newSize);
        QFETCH(qint64, limit);
        QFETCH(bool, fileExists);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("clients.json"));
        // Old and new content use different letters and sizes, so a partly replaced file cannot
        // pass for the old one.
        const QByteArray old = QByteArray(500, 'o');
        // The old file is planted before the limit applies, as its 500 bytes exceed some of the
        // limits.
        if (fileExists)
            plant(path, old);

        // Starts as true so that only a refusal reported by writeWith() can satisfy the check
        // below.
        bool written = true;
        {
            // The limit holds for this block only, so it cannot disturb the checks that follow.
            const FileSizeLimit full(limit);
            written = AtomicFile::writeWith(path, producer(Producer(producerKind), QByteArray(newSize, 'n')));
        }
        QVERIFY(!written);
        QCOMPARE(readAll(path), fileExists ? old : QByteArray("<missing>"));
        QCOMPARE(leftovers(dir.path()), fileExists ? QStringList{QStringLiteral("clients.json")} : QStringList{});
        const auto failure = AtomicFile::lastFailure();
        QVERIFY(failure);
        QCOMPARE(failure->error, EFBIG);
        // The failure names the file the caller asked for, not a temporary one.
        QCOMPARE(failure->path, path);
    }

    void fullFileSystemLeavesTheOldFile_data()
    {
        QTest::addColumn<qint64>("newSize");
        QTest::addColumn<qint64>("leftFree");
        QTest::newRow("full at the flush") << qint64(3000) << qint64(0);
        // 400'000 bytes do not fit in the 131'072 left free, so space runs out partway through the
        // data.
        QTest::newRow("full at a write") << qint64(400'000) << qint64(128 * 1024);
    }

    void fullFileSystemLeavesTheOldFile()
    {
        QFETCH(qint64, newSize);
        QFETCH(qint64, leftFree);
        QTemporaryDir dir;
        // The disk is declared after the directory and so is destroyed first, while its mount
        // point still exists.
        FullDisk disk({dir.path()}, 1 << 20);
        // Where the file system cannot be mounted the test is skipped, not failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.skipReason()));
        const QString path = dir.filePath(QStringLiteral("invoices.json"));
        const QByteArray old(2000, 'o');
        plant(path, old);
        // Filling comes after planting, or the old file itself might not fit.
        disk.fillLeaving(leftFree);

        QVERIFY(!AtomicFile::write(path, QByteArray(newSize, 'n')));
        QCOMPARE(readAll(path), old);
        QCOMPARE(AtomicFile::lastFailure()->error, ENOSPC);
        // The listing below must match exactly, so the disk is drained first.
        disk.drain();
        QCOMPARE(leftovers(dir.path()), QStringList{QStringLiteral("invoices.json")});
    }

    void failedProducerReplacesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.json"));
        plant(path, "old");
        QVERIFY(!AtomicFile::writeWith(path, [](QIODevice &d) { d.write("half"); return false; }));
        QCOMPARE(readAll(path), QByteArray("old"));
        // The producer gave up without a system error, so the failure is recorded with error 0.
        QCOMPARE(AtomicFile::lastFailure()->error, 0);
        QCOMPARE(leftovers(dir.path()), QStringList{QStringLiteral("a.json")});
    }

    void successKeepsModeAndFollowsALink()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.json"));
        const QString link = dir.filePath(QStringLiteral("link.json"));
        plant(real, "old");
        // A mode set by hand shows whether the replacement takes over the old file's permissions
        // or gets those of a new file.
        QVERIFY(::chmod(QFile::encodeName(real).constData(), 0640) == 0);
        QVERIFY(QFile::link(real, link));

        QVERIFY(AtomicFile::write(link, "new"));
        QVERIFY(!AtomicFile::lastFailure());
        QCOMPARE(readAll(real), QByteArray("new"));
        // Writing through the link has to replace its target; replacing the link itself would
        // leave real.json with the old bytes.
        QVERIFY(QFileInfo(link).isSymLink());
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(real).constData(), &st) == 0);
        // The mask drops the file type bits, leaving the permissions.
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    void batchPlacesEveryFileOrNone_data()
    {
        QTest::addColumn<bool>("secondFails");
        QTest::newRow("both staged") << false;
        QTest::newRow("second refused") << true;
    }

    void batchPlacesEveryFileOrNone()
    {
        QFETCH(bool, secondFails);
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.json"));
        const QString b = dir.filePath(QStringLiteral("b.json"));
        plant(a, "old a");
        plant(b, "old b");
        bool committed = false;
        {
            AtomicFile::Batch batch;
            // Inside a batch, true means the bytes are staged, not yet in place.
            QVERIFY(AtomicFile::write(a, "new a"));
            // A later step reads what an earlier one wrote; the disk still holds the old bytes.
            QCOMPARE(RegularFile::read(a, 100).bytes, QByteArray("new a"));
            QCOMPARE(readAll(a), QByteArray("old a"));
            {
                AtomicFile::Batch inner; // joins: only the outer one places files
                if (secondFails) {
                    // "new b" is five bytes, so a limit of two refuses it.
                    const FileSizeLimit full(2);
                    QVERIFY(!AtomicFile::write(b, "new b"));
                } else {
                    QVERIFY(AtomicFile::write(b, "new b"));
                }
                // The inner commit reports whether the writes went well, but b keeps its old bytes
                // until the outer one commits.
                QCOMPARE(inner.commit(), !secondFails);
                QCOMPARE(readAll(b), QByteArray("old b"));
            }
            committed = batch.commit();
            QCOMPARE(batch.replaced().size(), secondFails ? 0 : 2);
        }
        QCOMPARE(committed, !secondFails);
        // When b fails, a stays old as well, although its own write had succeeded.
        QCOMPARE(readAll(a), secondFails ? QByteArray("old a") : QByteArray("new a"));
        QCOMPARE(readAll(b), secondFails ? QByteArray("old b") : QByteArray("new b"));
        QCOMPARE(leftovers(dir.path()), (QStringList{QStringLiteral("a.json"), QStringLiteral("b.json")}));
        // With the batch over, reads come from the disk again, whichever way it ended.
        QCOMPARE(RegularFile::read(a, 100).bytes, readAll(a));
    }

    void longestNameStillHasASibling()
    {
        QTemporaryDir dir;
        // 255 bytes is the usual limit for a file name on Linux, so a temporary name made by
        // adding to this one would be too long.
        const QString path = dir.filePath(QString(255, QLatin1Char('n')));
        QVERIFY(AtomicFile::write(path, "x"));
        QCOMPARE(readAll(path), QByteArray("x"));
    }

    void successClearsAnEarlierFailure()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.json"));
        {
            const FileSizeLimit full(0);
            QVERIFY(!AtomicFile::write(path, "x"));
        }
        QVERIFY(AtomicFile::lastFailure());
        QVERIFY(AtomicFile::write(path, "x"));
        // A caller that looks at lastFailure() after a good write must not find the reason for an
        // earlier one.
        QVERIFY(!AtomicFile::lastFailure());
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomic_file.moc"
