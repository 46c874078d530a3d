/*
 * Checks that sending a signal leaves one empty file of that name in the .signals folder under the
 * data folder, and that a link anywhere on that path makes the send fail. Every test has its own
 * TestEnvironment, which must exist before the send because that takes no path.
 */
#include "data/SignalFiles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSignalFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstSignalCreatesFolders();
    void repeatedSignalLeavesOneEmptyFile();
    void linksAreNeverWrittenThrough_data();
    void linksAreNeverWrittenThrough();
};

void TestSignalFiles::firstSignalCreatesFolders()
{
    TestEnvironment env;
    // Proves the start: with no data folder yet, the send has to create both levels.
    QVERIFY(!QFileInfo::exists(env.dataDir()));
    SignalFiles::send(SignalFiles::pauseTracking);
    QVERIFY(QFileInfo(env.dataFile(QStringLiteral(".signals/pause_tracking"))).isFile());
}

void TestSignalFiles::repeatedSignalLeavesOneEmptyFile()
{
    TestEnvironment env;
    // Old content makes the size check below mean something: it must shrink from 5 bytes to 0.
    env.writeDataFile(QStringLiteral(".signals/idle_discard"), "stale");
    SignalFiles::send(SignalFiles::idleDiscard);
    SignalFiles::send(SignalFiles::idleDiscard);
    QCOMPARE(QDir(env.dataDir() + QStringLiteral("/.signals")).entryList(QDir::Files).size(), 1);
    QCOMPARE(QFileInfo(env.dataFile(QStringLiteral(".signals/idle_discard"))).size(), 0);
}

void TestSignalFiles::linksAreNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("link");   // planted under the data folder
    QTest::addColumn<QString>("target"); // what it points to, under the test's root
    QTest::newRow("the signal file") << u".signals/pause_tracking"_s << u"outside.txt"_s;
    QTest::newRow("the signal folder") << u".signals"_s << u"elsewhere"_s;
}

// A link planted at the name, or in place of the folder, is refused as a failed write:
// the file outside keeps its bytes and nothing appears outside the data folder.
void TestSignalFiles::linksAreNeverWrittenThrough()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    TestEnvironment env;
    QVERIFY(QDir().mkpath(env.dataDir()));
    // The link needs its own name free. When it replaces the folder, only its target outside is
    // made; otherwise .signals must be a real folder to hold the link.
    if (link == u".signals"_s)
        QVERIFY(QDir().mkpath(env.root() + u'/' + target));
    else
        QVERIFY(QDir().mkpath(env.dataFile(u".signals"_s)));
    QFile outside(env.root() + u"/outside.txt"_s);
    QVERIFY(outside.open(QIODevice::WriteOnly) && outside.write("keep") == 4);
    outside.close();
    // The first argument is what the link points to, the second where it stands.
    QVERIFY(QFile::link(env.root() + u'/' + target, env.dataFile(link)));

    // The send must report failure, not merely write nothing.
    QVERIFY(!SignalFiles::send(SignalFiles::pauseTracking));
    QVERIFY(outside.open(QIODevice::ReadOnly));
    QCOMPARE(outside.readAll(), QByteArray("keep"));
    // Matters for the folder row, where following the link would create the file there.
    QVERIFY(!QFileInfo::exists(env.root() + u"/elsewhere/pause_tracking"_s));
}

QTEST_GUILESS_MAIN(TestSignalFiles)
#include "tst_signal_files.moc"
