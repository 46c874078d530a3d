/*
 * Checks what the runner reports for a child that finishes, one that cannot be started and one
 * that runs too long. Small shell commands serve as children, so exit code, output and timing are
 * known in advance. The status tells the cases apart, and the exit code means something only for a
 * child that ended by itself.
 */
#include "platform/LinuxProcessRunner.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestProcessRunner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void finishedChildGivesCodeAndOutput();
    void argumentsReachTheChildVerbatim();
    void missingProgramIsNotLaunched();
    void childOutlivingTimeoutIsKilled();
};

void TestProcessRunner::finishedChildGivesCodeAndOutput()
{
    TestEnvironment env;
    LinuxProcessRunner runner;
    const ProcessResult r = runner.run(QStringLiteral("sh"),
                                       {QStringLiteral("-c"), QStringLiteral("echo out; echo first >&2; echo '  last  ' >&2; exit 3")});
    QVERIFY(r.launched());
    // Launched and succeeded are separate answers: exit code 3 is a launch without success.
    QVERIFY(!r.succeeded());
    QCOMPARE(r.exitCode, 3);
    QCOMPARE(r.standardOutput, QByteArray("out\n"));
    // Of the two lines on standard error the last one counts, with its surrounding spaces removed.
    QCOMPARE(r.errorLine(), QStringLiteral("last"));
}

void TestProcessRunner::argumentsReachTheChildVerbatim()
{
    TestEnvironment env;
    LinuxProcessRunner runner;
    const QStringList hostile = {QStringLiteral("a b"), QStringLiteral("$HOME;rm -rf x"),
                                 QStringLiteral("`id`"), QStringLiteral("\"q\"")};
    // printf repeats its format for each argument, so every one comes back followed by a bar. A
    // shell in between would have expanded $HOME or split "a b".
    const ProcessResult r = runner.run(QStringLiteral("printf"), QStringList{QStringLiteral("%s|")} + hostile);
    QVERIFY(r.succeeded());
    QCOMPARE(QString::fromUtf8(r.standardOutput), hostile.join(QLatin1Char('|')) + QLatin1Char('|'));
}

void TestProcessRunner::missingProgramIsNotLaunched()
{
    TestEnvironment env;
    LinuxProcessRunner runner;
    const ProcessResult r = runner.run(env.root() + QStringLiteral("/no-such-program"), {});
    QCOMPARE(r.status, ProcessResult::Status::NotLaunched);
    QVERIFY(!r.launched());
    QCOMPARE(r.exitCode, -1);
}

void TestProcessRunner::childOutlivingTimeoutIsKilled()
{
    TestEnvironment env;
    LinuxProcessRunner runner;
    const QString pidFile = env.root() + QStringLiteral("/child.pid");
    QElapsedTimer timer;
    timer.start();
    // The path is $0 of the script. exec keeps the process id, so the number written to the file
    // is that of the sleep itself.
    const ProcessResult r = runner.run(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$ > \"$0\"; exec sleep 30"), pidFile}, 300);
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(r.status, ProcessResult::Status::TimedOut);
    // A timeout counts as not launched here, although the child did start.
    QVERIFY(!r.launched());
    QCOMPARE(r.exitCode, -1);

    QFile f(pidFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pid = f.readAll().trimmed();
    QVERIFY(!pid.isEmpty());
    // The /proc entry stays until the ended child has been reaped, so this waits for more than the
    // kill.
    QTRY_VERIFY(!QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
}

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_process_runner.moc"
