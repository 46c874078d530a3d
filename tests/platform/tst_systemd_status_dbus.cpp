/*
 * Checks the asynchronous status request against a session bus where systemd is slow or absent.
 * SlowSystemd keeps a question in its waiting list until the test calls answer(), so the time
 * between question and reply can be examined. Replies arrive through the event loop, which the
 * QTRY macros and qWait keep turning.
 */
#include "platform/SystemdUserServices.h"
#include "support/FakeProcessRunner.h"
#include "support/SlowSystemd.h"
#include "support/TestEnvironment.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <optional>

namespace {
const QString kUnit = QStringLiteral("com.vantle.hourloom.core.service");
}

// The status question over a session bus that has no systemd, or a slow one: the
// asking side never waits for the answer.
class TestSystemdStatusDBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void slowManagerIsNotWaitedFor();
    void noManagerAnswersNotFoundWithoutAProcess();
    void answerForAGoneContextIsDropped();
};

void TestSystemdStatusDBus::slowManagerIsNotWaitedFor()
{
    TestEnvironment env;
    SlowSystemd manager;
    QVERIFY(manager.start());
    FakeProcessRunner runner;
    SystemdUserServices services(runner);
    QObject context;
    std::optional<ServiceStatus> answer;

    QElapsedTimer clock;
    clock.start();
    services.requestStatus(kUnit, &context, [&answer](ServiceStatus status) { answer = status; });
    // The manager holds its answer back, so a request that blocked would still be sitting in the
    // call above; 200 ms leaves room for a loaded machine.
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!answer);
    // The manager gets the question while this thread goes on.
    QTRY_COMPARE(manager.waiting.size(), 1);
    QCOMPARE(manager.waiting.constFirst().arguments().value(0).toString(), kUnit);
    QVERIFY(!answer);

    manager.answer(QStringLiteral("enabled"));
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, ServiceStatus::Enabled);
    QVERIFY(runner.calls().isEmpty());
}

void TestSystemdStatusDBus::noManagerAnswersNotFoundWithoutAProcess()
{
    TestEnvironment env; // no user manager's socket either
    // Needs a live bus first, so that NotFound below comes from a bus without systemd and not from
    // a missing bus.
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    FakeProcessRunner runner;
    SystemdUserServices services(runner);
    QObject context;
    std::optional<ServiceStatus> answer;
    services.requestStatus(kUnit, &context, [&answer](ServiceStatus status) { answer = status; });
    QVERIFY(!answer); // never before the call returns
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, ServiceStatus::NotFound);
    QVERIFY(runner.calls().isEmpty());
}

void TestSystemdStatusDBus::answerForAGoneContextIsDropped()
{
    TestEnvironment env;
    SlowSystemd manager;
    QVERIFY(manager.start());
    FakeProcessRunner runner;
    SystemdUserServices services(runner);
    bool called = false;
    auto context = std::make_unique<QObject>();
    services.requestStatus(kUnit, context.get(), [&called](ServiceStatus) { called = true; });
    // The question must have reached the manager before the context goes, or the test would not
    // cover a request already under way.
    QTRY_COMPARE(manager.waiting.size(), 1);
    context.reset(); // the tab closed while the manager thought
    manager.answer(QStringLiteral("enabled"));
    // A callback that must not come cannot be polled for, so a late reply gets 100 ms to show
    // itself.
    QTest::qWait(100);
    QVERIFY(!called);
}

QTEST_GUILESS_MAIN(TestSystemdStatusDBus)
#include "tst_systemd_status_dbus.moc"
