/*
 * Checks how CoreInstaller registers, removes and revives the background service, and how it words
 * failures. Fake user services record calls in order and return the outcomes a case sets, so both
 * the sequence and the message can be compared. Install and uninstall answer at once with a
 * problem text or nothing; status requests answer later through a callback and need the event
 * loop. The fakes have to be in place before installer() is called, as it picks up the shared
 * ones.
 */
#include "tracker/CoreInstaller.h"
#include "support/FakeLoginItem.h"
#include "support/FakeUserServices.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

Q_DECLARE_METATYPE(ServiceOutcome)

namespace {
const QString kUnit = QStringLiteral("com.vantle.hourloom.core.service");
// Stands for "no problem" in the data tables, so that a missing message cannot be mistaken for an
// empty one.
const QString kAbsent = QStringLiteral("<absent>");

QString orAbsent(const std::optional<QString> &text)
{
    return text ? *text : kAbsent;
}
}

// An installer over whatever fakes the case has put in place.
CoreInstaller installer()
{
    // Built anew at each call, so what a case carries from one step to the next lives in the
    // fakes.
    return CoreInstaller(UserServiceManager::shared(), LoginItem::shared());
}

class TestCoreInstaller : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void installationProblem_data();
    void installationProblem();
    void installWithoutLegacyUnitOnlyRegisters();
    void legacyUnitIsBootedOutBeforeRegistering();
    void registrationOutcomes_data();
    void registrationOutcomes();
    void uninstallReportsEveryFailure();
    void ensureRunningIfInstalled_data();
    void ensureRunningIfInstalled();
    void agentStatusIsAskedAfresh();
    void loginItem();
};

void TestCoreInstaller::installationProblem_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("problem");
    QTest::newRow("not registered") << 0 << "Not installed yet. Flip the toggle on.";
    QTest::newRow("enabled") << 1 << kAbsent;
    QTest::newRow("requires approval")
        << 2 << "Approve Hourloom's background activity: unmask com.vantle.hourloom.core.service in your user services, then re-toggle.";
    QTest::newRow("not found")
        << 3 << "Hourloom's background helper can't be found. Make sure Hourloom is fully installed and re-toggle.";
    // A value outside the known statuses still gets a text, with the number in it.
    QTest::newRow("unknown") << 7 << "Unknown status (raw=7).";
}

void TestCoreInstaller::installationProblem()
{
    QFETCH(int, raw);
    QFETCH(QString, problem);
    // The cast lets a row pass 7, which is none of the statuses the other rows use.
    QCOMPARE(orAbsent(CoreInstaller::problemFor(static_cast<ServiceStatus>(raw))), problem);
}

void TestCoreInstaller::installWithoutLegacyUnitOnlyRegisters()
{
    TestEnvironment env;
    FakeUserServices services;
    QCOMPARE(installer().installOrUpdate(), std::nullopt);
    // Without an old unit file there is nothing to stop, disable or reload.
    QCOMPARE(services.log(), QStringList{"register " + kUnit});
    QCOMPARE(services.status(kUnit), ServiceStatus::Enabled);
}

void TestCoreInstaller::legacyUnitIsBootedOutBeforeRegistering()
{
    TestEnvironment env;
    FakeUserServices services;
    const QString legacy = env.configDir() + QStringLiteral("/systemd/user/com.vantle.hourloom.core.service");
    // The old unit has the same name as the new one and sits in the user's own systemd folder,
    // where it would take precedence over a unit of that name installed elsewhere.
    QCOMPARE(CoreInstaller::legacyUnitPath(), legacy);
    QVERIFY(QDir().mkpath(QFileInfo(legacy).absolutePath()));
    QFile f(legacy);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Service]\nExecStart=/old/core\n");
    f.close();

    QStringList seen;
    // Notes at each call whether the old file still exists, which the services' own log cannot
    // tell.
    services.onCall = [&](const QString &entry) {
        seen << entry + (QFileInfo::exists(legacy) ? QStringLiteral(" (file present)") : QStringLiteral(" (file gone)"));
    };
    QCOMPARE(installer().installOrUpdate(), std::nullopt);
    // Stop and disable come while systemd can still find the unit's file. The reload follows the
    // removal, so that systemd forgets the old definition before the new registration.
    QCOMPARE(seen, QStringList({"stop " + kUnit + " (file present)", "disable " + kUnit + " (file present)",
                                "daemon-reload (file gone)", "register " + kUnit + " (file gone)"}));
    // The registration brings the installed agent up again after the old one stopped.
    QCOMPARE(services.status(kUnit), ServiceStatus::Enabled);
}

void TestCoreInstaller::registrationOutcomes_data()
{
    QTest::addColumn<ServiceOutcome>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("ok") << ServiceOutcome::ok() << kAbsent;
    // Waiting for approval is not an error at install time; the status text tells the user about
    // it instead.
    QTest::newRow("awaiting approval") << ServiceOutcome::needsApproval() << kAbsent;
    QTest::newRow("code 3") << ServiceOutcome::failed(3, QStringLiteral("Operation failed"))
                            << "Couldn't register the background helper (Operation failed, code 3).";
    // Exit code 1 is systemctl's everyday failure, never a success.
    QTest::newRow("code 1") << ServiceOutcome::failed(1, QStringLiteral("Unit file x does not exist."))
                            << "Couldn't register the background helper (Unit file x does not exist., code 1).";
    // A command that hangs has no exit code, so -1 takes its place in the message.
    QTest::newRow("hung") << ServiceOutcome::failed(-1, QStringLiteral("systemctl did not finish within 10 s"))
                          << "Couldn't register the background helper (systemctl did not finish within 10 s, code -1).";
}

void TestCoreInstaller::registrationOutcomes()
{
    QFETCH(ServiceOutcome, outcome);
    QFETCH(QString, message);
    TestEnvironment env;
    FakeUserServices services;
    services.registerOutcome = outcome;
    QCOMPARE(orAbsent(installer().installOrUpdate()), message);
}

void TestCoreInstaller::uninstallReportsEveryFailure()
{
    TestEnvironment env;
    FakeUserServices services;
    // Starts from an enabled unit, so the status check below shows that the first uninstall took
    // effect.
    services.setStatus(kUnit, ServiceStatus::Enabled);
    QCOMPARE(installer().uninstall(), std::nullopt);
    QVERIFY(services.status(kUnit) != ServiceStatus::Enabled);

    services.unregisterOutcome = ServiceOutcome::failed(1, QStringLiteral("Access denied"));
    QCOMPARE(orAbsent(installer().uninstall()),
             QStringLiteral("Couldn't unregister the background helper (Access denied, code 1)."));
    // The second uninstall reaches the services although the unit was already gone: the status is
    // not used to skip the call.
    QCOMPARE(services.log(), QStringList({"unregister " + kUnit, "unregister " + kUnit}));
}

void TestCoreInstaller::ensureRunningIfInstalled_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<bool>("registered");
    QTest::newRow("not registered") << 0 << false;
    QTest::newRow("enabled") << 1 << false;
    // Only the states that are neither off, running nor missing lead to a new registration: 2 and
    // the unknown 7. A unit the user never installed, status 0, is left alone.
    QTest::newRow("requires approval") << 2 << true;
    QTest::newRow("not found") << 3 << false;
    QTest::newRow("unplaced state") << 7 << true;
}

void TestCoreInstaller::ensureRunningIfInstalled()
{
    QFETCH(int, raw);
    QFETCH(bool, registered);
    TestEnvironment env;
    FakeUserServices services;
    services.setStatusRaw(kUnit, raw);
    // Approval stays pending, so registering does not change the status: a row that starts with 7
    // is answered with 7.
    services.registerOutcome = ServiceOutcome::needsApproval();
    QObject context;
    std::optional<ServiceStatus> answer;
    // The installer is a temporary that is gone at the end of this statement, before the answer
    // arrives, so the request cannot depend on it.
    installer().ensureRunningIfInstalled(&context, [&answer](ServiceStatus status) { answer = status; });
    QVERIFY(!answer); // the manager is never waited for
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(int(*answer), raw); // asked again after registering, still held back
    // The log holds registrations but no status questions, so an empty list means that nothing was
    // changed.
    QCOMPARE(services.log(), registered ? QStringList{"register " + kUnit} : QStringList{});
}

void TestCoreInstaller::agentStatusIsAskedAfresh()
{
    TestEnvironment env;
    FakeUserServices services;
    QObject context;
    QList<ServiceStatus> answers;
    // Each request comes from a new installer, and the answer is appended so that the order shows
    // as well.
    const auto ask = [&] { installer().requestAgentStatus(&context, [&answers](ServiceStatus s) { answers << s; }); };
    services.setStatus(kUnit, ServiceStatus::Enabled);
    ask();
    QTRY_COMPARE(answers.size(), 1);
    services.setStatus(kUnit, ServiceStatus::RequiresApproval);
    ask();
    // The second answer reflects the change made in between, so the first one was not kept and
    // reused.
    QTRY_COMPARE(answers, (QList<ServiceStatus>{ServiceStatus::Enabled, ServiceStatus::RequiresApproval}));
}

void TestCoreInstaller::loginItem()
{
    TestEnvironment env;
    FakeLoginItem item;

    // An item that is already enabled is not registered again.
    item.currentStatus = ServiceStatus::Enabled;
    installer().registerMainAppLoginItem();
    QCOMPARE(item.registerCalls, 0);

    item.currentStatus = ServiceStatus::NotRegistered;
    item.registerOutcome = ServiceOutcome::needsApproval();
    installer().registerMainAppLoginItem(); // quietly
    QCOMPARE(item.registerCalls, 1);

    item.registerOutcome = ServiceOutcome::failed(-1, QStringLiteral("Couldn't write /x"));
    // The test fails if this warning does not appear, so a real failure has to be logged, unlike
    // the pending approval above.
    QTest::ignoreMessage(QtWarningMsg, "Login item register failed: Couldn't write /x");
    installer().registerMainAppLoginItem();
    QCOMPARE(item.registerCalls, 2);
}

QTEST_GUILESS_MAIN(TestCoreInstaller)
#include "tst_core_installer.moc"
