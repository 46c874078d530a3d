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

const QString kId = QStringLiteral("com.vantle.hourloom.v2");

}

class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondClaimAsksTheFirstToComeForward();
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
    QVERIFY(activation.wait(2000));
    QCOMPARE(activation.count(), 1);
    QVERIFY(first.lockPath().startsWith(env.runtimeDir()));
}

void TestSingleInstance::lockOfAGoneProcessIsTakenOver()
{
    TestEnvironment env;
    SingleInstanceGuard guard(kId);
    // An instance that is killed leaves its lock and socket files behind.
    QProcess crashed;
    ProgramUnderTest::isolate(crashed);
    crashed.start(ProgramUnderTest::path());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(guard.serverPath()), 5000);
    crashed.kill();
    QVERIFY(crashed.waitForFinished());
    QVERIFY(QFileInfo::exists(guard.lockPath()));

    QCOMPARE(guard.claim(), SingleInstanceGuard::Role::Primary);
    QSignalSpy activation(&guard, &SingleInstanceGuard::activationRequested);
    SingleInstanceGuard later(kId);
    QCOMPARE(later.claim(), SingleInstanceGuard::Role::Secondary);
    QVERIFY(activation.wait(2000));
}

void TestSingleInstance::unusableRuntimeFolderStillRuns()
{
    TestEnvironment env;
    QFile::setPermissions(env.runtimeDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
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
        exited = 0;
        for (auto &p : launches)
            exited += p->state() == QProcess::NotRunning ? 1 : 0;
        QTest::qWait(50);
    }
    QTest::qWait(500);
    int running = 0;
    for (auto &p : launches) {
        if (p->state() != QProcess::NotRunning) {
            ++running;
            p->terminate();
            QVERIFY(p->waitForFinished(5000));
        } else {
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
    }
    QCOMPARE(running, 1);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
