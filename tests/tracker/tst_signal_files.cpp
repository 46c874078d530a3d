#include "data/SignalFiles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

class TestSignalFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstSignalCreatesFolders();
    void repeatedSignalLeavesOneEmptyFile();
};

void TestSignalFiles::firstSignalCreatesFolders()
{
    TestEnvironment env;
    QVERIFY(!QFileInfo::exists(env.dataDir()));
    SignalFiles::send(SignalFiles::pauseTracking);
    QVERIFY(QFileInfo(env.dataFile(QStringLiteral(".signals/pause_tracking"))).isFile());
}

void TestSignalFiles::repeatedSignalLeavesOneEmptyFile()
{
    TestEnvironment env;
    env.writeDataFile(QStringLiteral(".signals/idle_discard"), "stale");
    SignalFiles::send(SignalFiles::idleDiscard);
    SignalFiles::send(SignalFiles::idleDiscard);
    QCOMPARE(QDir(env.dataDir() + QStringLiteral("/.signals")).entryList(QDir::Files).size(), 1);
    QCOMPARE(QFileInfo(env.dataFile(QStringLiteral(".signals/idle_discard"))).size(), 0);
}

QTEST_GUILESS_MAIN(TestSignalFiles)
#include "tst_signal_files.moc"
