/*
 * Runs rival claims on one instance id and checks who becomes Primary, who becomes Secondary and
 * what the Primary hears of it. Guards claim inside the test process, while the crash and launch
 * cases start the real program as child processes. A claim's role depends on order, so the first
 * guard must hold the lock before the next one claims. TestEnvironment comes first in these cases,
 * as the guard's lock path has to lie in its runtime folder.
 */
#include "shell/SingleInstanceGuard.h"
#include "support/ProgramUnderTest.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// The crash case waits for the program's socket at the path a guard with this id gives, so the id
// must match the program's own.
const QString kId = QStringLiteral("com.vantle.hourloom.v2");

}

class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondClaimAsksTheFirstToComeForward();
    void activationTokenIsPassedOn();
    void activationTokenOf_data();
    void activationTokenOf();
    void lockOfAGoneProcessIsTakenOver();
    void unusableRuntimeFolderStillRuns();
    void simultaneousLaunchesLeaveOneRunning();
};

void TestSingleInstance::secondClaimAsksTheFirstToComeForward()
{
    TestEnvironment env;
    SingleInstanceGuard first(kId);
    QCOMPARE(first.claim(), SingleInstanceGuard::Role::Primary);
    QSignalSpy activation(&first, &SingleInstanceGuard::activationRequested);
    SingleInstanceGuard second(kId);
    QCOMPARE(second.claim(), SingleInstanceGuard::Role::Secondary);
    // wait() counts only a signal emitted while it runs the event loop, so the spy is set up
    // before the second claim and the request must arrive through the loop.
    QVERIFY(activation.wait(2000));
    QCOMPARE(activation.count(), 1);
    QVERIFY(first.lockPath().startsWith(env.runtimeDir()));
}

void TestSingleInstance::activationTokenIsPassedOn()
{
    TestEnvironment env;
    SingleInstanceGuard first(kId);
    QCOMPARE(first.claim(), SingleInstanceGuard::Role::Primary);
    QSignalSpy activation(&first, &SingleInstanceGuard::activationRequested);
    SingleInstanceGuard second(kId);
    QCOMPARE(second.claim("sway-token_42"), SingleInstanceGuard::Role::Secondary);
    QVERIFY(activation.wait(2000));
    QCOMPARE(activation.at(0).at(0).toString(), QStringLiteral("sway-token_42"));
    // A launcher's odd token is dropped, the request itself still goes through.
    SingleInstanceGuard third(kId);
    QCOMPARE(third.claim("two words"), SingleInstanceGuard::Role::Secondary);
    // The spy still holds the first request, so 2 is the total. Unlike wait(), this also passes if
    // the signal has already come.
    QTRY_COMPARE(activation.count(), 2);
    QVERIFY(activation.at(1).at(0).toString().isEmpty());
}

void TestSingleInstance::activationTokenOf_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("token");
    QTest::newRow("no token") << QByteArray("activate") << QString();
    QTest::newRow("token") << QByteArray("activate abc:123/x") << QStringLiteral("abc:123/x");
    QTest::newRow("space inside") << QByteArray("activate a b") << QString();
    // The literal is split because b is a hex digit and would otherwise be read as part of the \x
    // escape.
    QTest::newRow("control character") << QByteArray("activate a\x1b" "b") << QString();
    QTest::newRow("non-ascii") << QByteArray("activate caf\xc3\xa9") << QString();
    QTest::newRow("too long") << QByteArray("activate ") + QByteArray(513, 'x') << QString();
    QTest::newRow("longest") << QByteArray("activate ") + QByteArray(512, 'x') << QString(512, QLatin1Char('x'));
    QTest::newRow("other request") << QByteArray("quit abc") << QString();
}

void TestSingleInstance::activationTokenOf()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, token);
    QCOMPARE(SingleInstanceGuard::activationTokenOf(line), token);
}

void TestSingleInstance::lockOfAGoneProcessIsTakenOver()
{
    TestEnvironment env;
    SingleInstanceGuard guard(kId);
    // An instance that is killed leaves its lock and socket files behind.
    QProcess crashed;
    ProgramUnderTest::isolate(crashed);
    crashed.start(ProgramUnderTest::path());
    // The socket file shows that the child has got as far as claiming; killed earlier, it might
    // leave nothing to take over.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(guard.serverPath()), 5000);
    crashed.kill();
    QVERIFY(crashed.waitForFinished());
    QVERIFY(QFileInfo::exists(guard.lockPath()));

    QCOMPARE(guard.claim(), SingleInstanceGuard::Role::Primary);
    // Holding the lock is not enough: the new Primary must also be reachable where the dead one's
    // socket file was left.
    QSignalSpy activation(&guard, &SingleInstanceGuard::activationRequested);
    SingleInstanceGuard later(kId);
    QCOMPARE(later.claim(), SingleInstanceGuard::Role::Secondary);
    QVERIFY(activation.wait(2000));
}

void TestSingleInstance::unusableRuntimeFolderStillRuns()
{
    TestEnvironment env;
    QFile::setPermissions(env.runtimeDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permission bits do not bind such a user, so the folder would still be usable and the case
    // would prove nothing.
    if (QFileInfo(env.runtimeDir()).isWritable())
        QSKIP("running as a user who can write anywhere");
    SingleInstanceGuard guard(kId);
    QCOMPARE(guard.claim(), SingleInstanceGuard::Role::Primary);
}

// Launches at the same moment: exactly one keeps running, the others exit 0.
void TestSingleInstance::simultaneousLaunchesLeaveOneRunning()
{
    TestEnvironment env;
    QVERIFY2(QFileInfo(ProgramUnderTest::path()).isExecutable(), qPrintable(ProgramUnderTest::path()));
    constexpr int kLaunches = 4;
    std::vector<std::unique_ptr<QProcess>> launches;
    for (int i = 0; i < kLaunches; ++i) {
        launches.push_back(std::make_unique<QProcess>());
        launches.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ProgramUnderTest::isolate(*launches.back());
        launches.back()->start(ProgramUnderTest::path());
    }
    QElapsedTimer clock;
    clock.start();
    int exited = 0;
    while (clock.elapsed() < 8000 && exited < kLaunches - 1) {
        // Counted afresh each round; qWait() runs the event loop that lets QProcess notice an
        // exit.
        exited = 0;
        for (auto &p : launches)
            exited += p->state() == QProcess::NotRunning ? 1 : 0;
        QTest::qWait(50);
    }
    // Time for a wrongly leaving last instance to go, which would make the count below 0 instead
    // of 1.
    QTest::qWait(500);
    int running = 0;
    for (auto &p : launches) {
        if (p->state() != QProcess::NotRunning) {
            ++running;
            p->terminate();
            QVERIFY(p->waitForFinished(5000));
        } else {
            // An exit code means something only after a normal exit, so the status is checked
            // first.
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
    }
    QCOMPARE(running, 1);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
