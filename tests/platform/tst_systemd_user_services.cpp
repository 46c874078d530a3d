/*
 * Checks how unit states and systemctl results become ServiceStatus and ServiceOutcome values, and
 * which command lines are run on the way. Most cases use StatusSource::ProcessOnly with a
 * FakeProcessRunner, which returns prepared results and records each call for comparison. A status
 * read starts systemctl only if the manager's socket path exists under the runtime directory, so
 * tests that expect a process create that path first. The last case asks the real user manager,
 * over the bus and through systemctl.
 */
#include "platform/LinuxProcessRunner.h"
#include "platform/SystemdUserServices.h"
#include "support/FakeProcessRunner.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>

// Lets a ProcessResult travel through QVariant, which addColumn and QFETCH use for the data tables
// below.
Q_DECLARE_METATYPE(ProcessResult)

namespace {
const QString kUnit = QStringLiteral("com.vantle.hourloom.core.service");

// A placeholder where the user manager's private socket would be.
void pretendManagerListens(const TestEnvironment &env)
{
    // A failed QVERIFY here marks the test as failed but returns from this helper only; the
    // calling test runs on.
    QVERIFY(QDir().mkpath(env.runtimeDir() + QStringLiteral("/systemd")));
    QFile socket(env.runtimeDir() + QStringLiteral("/systemd/private"));
    QVERIFY(socket.open(QIODevice::WriteOnly));
}

ProcessResult timedOut()
{
    ProcessResult r;
    r.status = ProcessResult::Status::TimedOut;
    return r;
}
}

class TestSystemdUserServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the slot ending in _data first, then runs its namesake once for each row.
    void unitFileStates_data();
    void unitFileStates();
    void statusFromIsEnabled_data();
    void statusFromIsEnabled();
    void noManagerMeansNoProcess();
    void registerOutcomes_data();
    void registerOutcomes();
    void changesRunSystemctlWithArgumentLists();
    void hostileUnitNamesNeverReachSystemctl();
    void liveManagerReportsUnknownUnitAsNotFound();
};

void TestSystemdUserServices::unitFileStates_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("raw");
    QTest::newRow("enabled") << "enabled" << 1;
    QTest::newRow("enabled-runtime") << "enabled-runtime" << 1;
    QTest::newRow("disabled") << "disabled" << 0;
    QTest::newRow("linked") << "linked" << 0;
    QTest::newRow("masked") << "masked" << 2;
    QTest::newRow("masked-runtime") << "masked-runtime" << 2;
    QTest::newRow("not-found") << "not-found" << 3;
    QTest::newRow("nothing said") << "" << 3;
    // States that exist in systemd but match none of the values 0 to 3 share one raw value, apart
    // from not-found.
    QTest::newRow("static") << "static" << SystemdUserServices::kUnplacedStateRaw;
    QTest::newRow("bad") << "bad" << SystemdUserServices::kUnplacedStateRaw;
}

void TestSystemdUserServices::unitFileStates()
{
    QFETCH(QString, state);
    QFETCH(int, raw);
    // Comparing as int pins the numeric values of the enum as well as the mapping.
    QCOMPARE(int(SystemdUserServices::statusFromUnitFileState(state)), raw);
}

void TestSystemdUserServices::statusFromIsEnabled_data()
{
    QTest::addColumn<ProcessResult>("answer");
    QTest::addColumn<int>("raw");
    // is-enabled exits 1 for a disabled or masked unit yet still names the state.
    QTest::newRow("enabled") << FakeProcessRunner::finished(0, "enabled\n") << 1;
    QTest::newRow("disabled, exit 1") << FakeProcessRunner::finished(1, "disabled\n") << 0;
    QTest::newRow("masked, exit 1") << FakeProcessRunner::finished(1, "masked\n") << 2;
    // Standard output is empty here and the reason is on standard error, so no state is named and
    // the result is 3.
    QTest::newRow("no such unit") << FakeProcessRunner::finished(1, "", "Failed to get unit file state for x: No such file or directory\n") << 3;
    QTest::newRow("hung") << timedOut() << 3;
}

void TestSystemdUserServices::statusFromIsEnabled()
{
    QFETCH(ProcessResult, answer);
    QFETCH(int, raw);
    TestEnvironment env;
    pretendManagerListens(env);
    FakeProcessRunner runner;
    runner.respond = [&](const QString &, const QStringList &) { return answer; };
    SystemdUserServices services(runner, SystemdUserServices::StatusSource::ProcessOnly);
    QCOMPARE(int(services.status(kUnit)), raw);
    // Exactly one process per read: the placeholder socket lets the question through, and the
    // answer is not asked for again.
    QCOMPARE(runner.calls().size(), 1);
    QCOMPARE(runner.calls().constFirst().program, QStringLiteral("systemctl"));
    QCOMPARE(runner.calls().constFirst().arguments, QStringList({"--user", "is-enabled", kUnit}));
}

// Status reads come with every paint of the status line: where no user manager
// listens they answer "not found" without starting systemctl.
void TestSystemdUserServices::noManagerMeansNoProcess()
{
    TestEnvironment env;
    FakeProcessRunner runner;
    SystemdUserServices services(runner, SystemdUserServices::StatusSource::ProcessOnly);
    QCOMPARE(services.status(kUnit), ServiceStatus::NotFound);
    QCOMPARE(services.status(kUnit), ServiceStatus::NotFound);
    QVERIFY(runner.calls().isEmpty());
}

void TestSystemdUserServices::registerOutcomes_data()
{
    QTest::addColumn<ProcessResult>("enable");
    QTest::addColumn<QByteArray>("stateAfter");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << FakeProcessRunner::finished(0) << QByteArray("enabled") << int(ServiceOutcome::Kind::Ok) << 0 << "";
    // Enabling exits 1, then is-enabled names the state as masked, so the outcome is NeedsApproval
    // with code 0 and no text instead of Failed with code 1.
    QTest::newRow("masked needs approval")
        << FakeProcessRunner::finished(1, "", "Failed to enable unit: Unit file x is masked.\n")
        << QByteArray("masked") << int(ServiceOutcome::Kind::NeedsApproval) << 0 << "";
    // Only the line with the reason is kept from standard error: the symlink line before it and
    // the final newline are dropped.
    QTest::newRow("real failure keeps code and reason")
        << FakeProcessRunner::finished(1, "", "Created symlink...\nFailed to enable unit: Unit file x does not exist.\n")
        << QByteArray("") << int(ServiceOutcome::Kind::Failed) << 1
        << "Failed to enable unit: Unit file x does not exist.";
    // The state afterwards is masked here too, yet a timeout stays Failed; with no exit code to
    // report, the code is -1.
    QTest::newRow("hung systemctl") << timedOut() << QByteArray("masked") << int(ServiceOutcome::Kind::Failed) << -1
                                    << "systemctl did not finish within 10 s";
    // Exit 5 without any error output keeps the code and falls back to a fixed text.
    QTest::newRow("silent failure") << FakeProcessRunner::finished(5) << QByteArray("disabled")
                                    << int(ServiceOutcome::Kind::Failed) << 5 << "systemctl failed";
}

void TestSystemdUserServices::registerOutcomes()
{
    QFETCH(ProcessResult, enable);
    QFETCH(QByteArray, stateAfter);
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(QString, text);
    TestEnvironment env;
    pretendManagerListens(env);
    FakeProcessRunner runner;
    runner.respond = [&](const QString &, const QStringList &args) {
        // The follow-up state query exits 1 in every row, so the outcome has to rest on the state
        // it prints; other commands get the row's enable result.
        return args.contains(QStringLiteral("is-enabled")) ? FakeProcessRunner::finished(1, stateAfter + '\n') : enable;
    };
    SystemdUserServices services(runner, SystemdUserServices::StatusSource::ProcessOnly);
    const ServiceOutcome outcome = services.registerUnit(kUnit);
    QCOMPARE(int(outcome.kind), kind);
    QCOMPARE(outcome.code, code);
    QCOMPARE(outcome.text, text);
    // Only the first call is compared, because a state query may follow it.
    QCOMPARE(runner.calls().constFirst().arguments, QStringList({"--user", "enable", "--now", kUnit}));
}

void TestSystemdUserServices::changesRunSystemctlWithArgumentLists()
{
    TestEnvironment env;
    FakeProcessRunner runner;
    SystemdUserServices services(runner, SystemdUserServices::StatusSource::ProcessOnly);
    // No socket placeholder is made in this test: unlike status reads, these changes run systemctl
    // without one.
    QVERIFY(services.unregisterUnit(kUnit).isOk());
    QVERIFY(services.stop(kUnit).isOk());
    QVERIFY(services.disable(kUnit).isOk());
    QVERIFY(services.daemonReload().isOk());
    QList<QStringList> arguments;
    for (const FakeProcessRunner::Call &call : runner.calls())
        arguments << call.arguments;
    // The whole list is compared, so an extra call, such as a state query after a success, would
    // fail as well as a wrong order.
    QCOMPARE(arguments, QList<QStringList>({{"--user", "disable", "--now", kUnit},
                                            {"--user", "stop", kUnit},
                                            {"--user", "disable", kUnit},
                                            {"--user", "daemon-reload"}}));
}

void TestSystemdUserServices::hostileUnitNamesNeverReachSystemctl()
{
    TestEnvironment env;
    FakeProcessRunner runner;
    SystemdUserServices services(runner, SystemdUserServices::StatusSource::ProcessOnly);
    // An empty name, one that systemctl would read as an option, and one with a path in it:
    // registering must fail before a process is started.
    for (const QString &unit : {QString(), QStringLiteral("--global"), QStringLiteral("../x.service")}) {
        QCOMPARE(services.registerUnit(unit).kind, ServiceOutcome::Kind::Failed);
        QCOMPARE(services.status(unit), ServiceStatus::NotFound);
    }
    QVERIFY(runner.calls().isEmpty());
}

// Runs only where a user service manager answers; read-only.
void TestSystemdUserServices::liveManagerReportsUnknownUnitAsNotFound()
{
    // Read before TestEnvironment is built, so that the value put back below is the session's own.
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    TestEnvironment env;
    qputenv("XDG_RUNTIME_DIR", runtimeDir); // where the real manager listens
    LinuxProcessRunner runner;
    const ProcessResult probe = runner.run(QStringLiteral("systemctl"),
                                           {QStringLiteral("--user"), QStringLiteral("is-system-running")}, 3000);
    const QByteArray state = probe.standardOutput.trimmed();
    // The printed state decides, not the exit code: is-system-running exits non-zero for a
    // degraded manager, which can still answer.
    if (!probe.launched() || state.isEmpty() || state == "offline")
        QSKIP("No user service manager answers here");

    // A fresh UUID, written as 32 hex digits without braces or dashes, gives a valid unit name
    // that no installed unit will have.
    const QString unit = QStringLiteral("hourloom-test-%1.service").arg(QUuid::createUuid().toString(QUuid::Id128));
    SystemdUserServices overBus(runner);
    SystemdUserServices overProcess(runner, SystemdUserServices::StatusSource::ProcessOnly);
    // Both routes must agree on a unit the manager does not know.
    QCOMPARE(overBus.status(unit), ServiceStatus::NotFound);
    QCOMPARE(overProcess.status(unit), ServiceStatus::NotFound);
}

QTEST_GUILESS_MAIN(TestSystemdUserServices)
#include "tst_systemd_user_services.moc"
