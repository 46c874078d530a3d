/*
 * Drives BackgroundTracking through its settings switch, its refresh and the wizard's button, with
 * fakes standing in for the service manager, the login item and the notification center. A test
 * first tells the fake service manager how a register or unregister call will end, then makes the
 * asynchronous call through answerOf, which spins the event loop until the callback delivers. It
 * then compares the answer with the toggled signal, the stored intent, the permission requests and
 * the fake's call log. The objects are rebuilt around each test and data row, except the notices
 * object, which lives as long as the test class.
 */
#include "data/PrefsNotifications.h"
#include "models/BackgroundTracking.h"
#include "support/FakeLoginItem.h"
#include "tracker/CoreInstaller.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeUserServices.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreStatusReader.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The answer of one asynchronous call, which never comes before the call returns.
template<typename T, typename Ask>
T answerOf(Ask ask)
{
    // Handed to the call as its context object. The callback writes to a local of this function,
    // so the function may not return before the answer has arrived.
    QObject context;
    std::optional<T> answer;
    ask(&context, [&answer](T value) { answer = std::move(value); });
    // Nothing has run the event loop yet, so a value here can only come from a callback made
    // inside the call itself.
    if (answer)
        qFatal("answered before the call returned");
    // Processes events while it waits, which is what lets a queued callback run; after 2000 ms
    // without one the whole test program aborts.
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 2000))
        qFatal("no answer");
    return *answer;
}

} // namespace

// The switch and the wizard's button against a fake service manager: what they
// report is what the manager says afterwards, and what they announce never claims
// a change that failed.
class TestBackgroundTracking : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void settingsSwitch_data();
    void settingsSwitch();
    void refreshRegistersOnlyWhenHeldBack();
    void wizardSequence();

private:
    // Capturing by reference is fine here because answerOf blocks until the callback has run, so
    // the earlier state outlives the call.
    BackgroundTracking::WizardState pressEnable(const BackgroundTracking::WizardState &before)
    {
        return answerOf<BackgroundTracking::WizardState>(
            [&](QObject *context, auto done) { m_tracking->enableFromWizard(before, context, done); });
    }

    TestEnvironment *m_env = nullptr;
    FakeUserServices *m_services = nullptr;
    FakeNotificationCenter *m_notifications = nullptr;
    CoreStatusReader *m_reader = nullptr;
    FakeLoginItem *m_loginItem = nullptr;
    CoreInstaller *m_installer = nullptr;
    PrefsNotifications m_notices;
    BackgroundTracking *m_tracking = nullptr;
};

void TestBackgroundTracking::init()
{
    // Comes first and goes last, so that the other objects are created and destroyed inside the
    // test environment.
    m_env = new TestEnvironment;
    m_services = new FakeUserServices;
    m_notifications = new FakeNotificationCenter;
    m_loginItem = new FakeLoginItem;
    m_installer = new CoreInstaller(*m_services, *m_loginItem);
    m_reader = new CoreStatusReader;
    m_tracking = new BackgroundTracking(*m_installer, *m_reader, m_notices, *m_notifications);
}

void TestBackgroundTracking::cleanup()
{
    // Reverse order of creation: the tracking object was given references to the installer, the
    // reader and the notification center, and the installer to both fakes, so each user goes
    // before what it was given.
    delete m_tracking;
    delete m_reader;
    delete m_installer;
    delete m_loginItem;
    delete m_notifications;
    delete m_services;
    delete m_env;
}

void TestBackgroundTracking::settingsSwitch_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("before"); // ServiceStatus
    QTest::addColumn<int>("outcome"); // 0 ok, 1 needs approval, 2 failed
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("error");
    // Kept apart from the installed column because the two can differ: a registration held for
    // approval is not installed, yet is announced as on, since the user's wish stands.
    QTest::addColumn<bool>("announced");
    QTest::addColumn<int>("permissionRequests");

    const int off = int(ServiceStatus::NotRegistered);
    const int on = int(ServiceStatus::Enabled);
    QTest::newRow("on, registered") << true << off << 0 << true << QString() << true << 1;
    QTest::newRow("on, held for approval") << true << off << 1 << false << QString() << true << 1;
    QTest::newRow("on, fails") << true << off << 2 << false
                               << "Couldn't register the background helper (Operation failed, code 3)." << false << 1;
    // Switching off asks for no notification permission, whether it succeeds or fails. After a
    // failed unregistration the service is still there, so the row below expects both installed
    // and announced to stay true.
    QTest::newRow("off, unregistered") << false << on << 0 << false << QString() << false << 0;
    QTest::newRow("off, fails") << false << on << 2 << true
                                << "Couldn't unregister the background helper (Operation failed, code 3)." << true
                                << 0;
}

void TestBackgroundTracking::settingsSwitch()
{
    QFETCH(bool, on);
    QFETCH(int, before);
    QFETCH(int, outcome);
    QFETCH(bool, installed);
    QFETCH(QString, error);
    QFETCH(bool, announced);
    QFETCH(int, permissionRequests);

    const QString unit = CoreInstaller::agentUnitName();
    m_services->setStatusRaw(unit, before);
    const ServiceOutcome result = outcome == 0   ? ServiceOutcome::ok()
                                  : outcome == 1 ? ServiceOutcome::needsApproval()
                                                 : ServiceOutcome::failed(3, QStringLiteral("Operation failed"));
    (on ? m_services->registerOutcome : m_services->unregisterOutcome) = result;
    // The outcome is only the answer to the call; this hook also moves the fake's status, so that
    // a status read afterwards says approval is required. It captures the local unit name by
    // reference and so is good only within this function; cleanup deletes the fake that holds it.
    if (outcome == 1)
        m_services->onCall = [&](const QString &) { m_services->setStatus(unit, ServiceStatus::RequiresApproval); };

    // Must be listening before the switch is thrown. A new spy for each row also keeps the count
    // at one, although the notices object is shared by all rows.
    QSignalSpy toggled(&m_notices, &PrefsNotifications::trackingToggled);
    const auto got = answerOf<BackgroundTracking::SwitchResult>(
        [&](QObject *context, auto done) { m_tracking->setInstalled(on, context, done); });
    QCOMPARE(got.installed(), installed);
    QCOMPARE(got.error.value_or(QString()), error);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), announced);
    // The stored intent has to match the signal: after a failed switch-on it reads false, not the
    // true that was asked for.
    QCOMPARE(m_reader->trackingIntentWithinGrace(), std::optional<bool>(announced));
    QCOMPARE(m_notifications->authorizationRequests, permissionRequests);
    QCOMPARE(got.status == ServiceStatus::RequiresApproval, outcome == 1);
}

void TestBackgroundTracking::refreshRegistersOnlyWhenHeldBack()
{
    const QString unit = CoreInstaller::agentUnitName();
    const auto refresh = [this](QObject *context, auto done) { m_tracking->refresh(context, done); };
    // A service that was never registered is left so: refresh reports the status and the log stays
    // empty, so merely looking never turns tracking on.
    QCOMPARE(answerOf<ServiceStatus>(refresh), ServiceStatus::NotRegistered);
    QCOMPARE(m_services->log(), QStringList());
    // Held back means registration was already asked for, so refresh tries again. The log then
    // holds exactly one register call, which also shows that the first refresh made none.
    m_services->setStatus(unit, ServiceStatus::RequiresApproval);
    QCOMPARE(answerOf<ServiceStatus>(refresh), ServiceStatus::Enabled);
    QCOMPARE(m_services->log(), QStringList{"register " + unit});
}

void TestBackgroundTracking::wizardSequence()
{
    const QString unit = CoreInstaller::agentUnitName();
    // Each press receives the state the previous one returned, which is how the approval notice
    // can outlast the failure in the second step.
    BackgroundTracking::WizardState state;

    // Held back without a message: the approval notice and one permission request.
    m_services->registerOutcome = ServiceOutcome::needsApproval();
    state = pressEnable(state);
    QVERIFY(!state.trackingOn);
    QVERIFY(state.trackingNeedsApproval);
    QVERIFY(!state.trackingError);
    QCOMPARE(m_notifications->authorizationRequests, 1);

    // Then a failure: the notice stays, the message joins it, no further request.
    m_services->registerOutcome = ServiceOutcome::failed(5, QStringLiteral("Access denied"));
    state = pressEnable(state);
    QVERIFY(!state.trackingOn);
    QVERIFY(state.trackingNeedsApproval);
    QCOMPARE(state.trackingError, std::optional<QString>("Couldn't register the background helper (Access denied, code 5)."));
    QCOMPARE(m_notifications->authorizationRequests, 1);

    // Then success: everything else goes.
    m_services->registerOutcome = ServiceOutcome::ok();
    state = pressEnable(state);
    QVERIFY(state.trackingOn);
    QVERIFY(!state.trackingNeedsApproval);
    QVERIFY(!state.trackingError);
    // Went from 1 to 2: the held and the successful press each asked for permission, the failed
    // one did not.
    QCOMPARE(m_notifications->authorizationRequests, 2);
    // One register call for each of the three presses, so neither a pending approval nor an
    // earlier failure stops the next attempt.
    QCOMPARE(m_services->log().count("register " + unit), 3);
}

// Supplies a core application without a GUI, whose event loop answerOf depends on.
QTEST_GUILESS_MAIN(TestBackgroundTracking)
#include "tst_background_tracking.moc"
