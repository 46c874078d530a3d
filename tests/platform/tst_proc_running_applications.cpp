/*
 * Checks the list of running programs, the request to quit sent to one of them, and the reading of
 * an application id from Flatpak's info text. The tests use processes they know: this one, which
 * has to be in the list, and a child started just to be ended.
 */
#include "platform/ProcRunningApplications.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

class TestProcRunningApplications : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsThisProcessInPidOrder();
    void terminateIsANormalQuitRequest();
    void flatpakAppId_data();
    void flatpakAppId();
};

void TestProcRunningApplications::listsThisProcessInPidOrder()
{
    TestEnvironment env;
    ProcRunningApplications apps;
    const QList<RunningApplication> running = apps.list();
    const qint64 me = QCoreApplication::applicationPid();
    bool found = false;
    for (int i = 0; i < running.size(); ++i) {
        // Strictly rising, so no process may be listed twice either.
        if (i > 0)
            QVERIFY(running[i - 1].pid < running[i].pid);
        if (running[i].pid == me) {
            found = true;
            QCOMPARE(running[i].bundleIdentifier, QStringLiteral("tst_proc_running_applications"));
            // Both paths are resolved first, so a symbolic link on the way to the build folder
            // makes no difference.
            QCOMPARE(QFileInfo(running[i].executablePath).canonicalFilePath(),
                     QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        }
    }
    QVERIFY(found);
}

void TestProcRunningApplications::terminateIsANormalQuitRequest()
{
    TestEnvironment env;
    ProcRunningApplications apps;
    QProcess child;
    // It would sleep for 30 seconds, so finishing within the 5 below shows that the request ended
    // it.
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(child.waitForStarted());
    QVERIFY(apps.terminate(child.processId()));
    QVERIFY(child.waitForFinished(5000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit); // ended by the signal

    QVERIFY(!apps.terminate(QCoreApplication::applicationPid()));
    // To kill(), pid 0 means the caller's whole process group, so it has to be refused just as
    // this process's own pid is.
    QVERIFY(!apps.terminate(0));
}

void TestProcRunningApplications::flatpakAppId_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("id");
    QTest::newRow("application") << QByteArray("[Application]\nname=org.gimp.GIMP\nruntime=x\n") << "org.gimp.GIMP";
    // A name in an earlier group does not count, only the one under [Application].
    QTest::newRow("other group first") << QByteArray("[Instance]\nname=nope\n[Application]\nname=a.b.C\n") << "a.b.C";
    QTest::newRow("runtime only") << QByteArray("[Runtime]\nname=org.x.Platform\n") << "";
    // The length is given because the bytes begin with a NUL, where a plain literal would end.
    QTest::newRow("garbage") << QByteArray("\x00\xff[[", 4) << "";
}

void TestProcRunningApplications::flatpakAppId()
{
    QFETCH(QByteArray, info);
    QFETCH(QString, id);
    QCOMPARE(ProcRunningApplications::flatpakAppId(info), id);
}

QTEST_GUILESS_MAIN(TestProcRunningApplications)
#include "tst_proc_running_applications.moc"
