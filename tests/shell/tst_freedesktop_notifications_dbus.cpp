/*
 * Posts notices through the real notification centre onto a private session bus and compares what
 * a fake desktop service receives there. Posts go out through CoreNotifications or TrackerNotifier
 * to the shared centre, then over the bus to the fake, which keeps the calls and the notices still
 * visible. Answers travel back the same way, from the fake through the centre to a response
 * handler. The bus is asynchronous, so a check has to let the event loop run before it reads a
 * result. The shared centre is process-wide state: a test that puts its own in place takes it out
 * again at the end.
 */
#include "shell/AppContext.h"
#include "shell/AppDelegate.h"
#include "platform/FreedesktopNotificationCenter.h"
#include "support/FakeNotificationServer.h"
#include "support-ui/RecordingAppServices.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreNotifications.h"
#include "tracker/TrackerNotifier.h"

#include <QTest>

namespace {

// What the service offers shapes what is sent: without "body-markup" the text goes out unescaped,
// and without "actions" the action list stays empty.
const QStringList kFullCapabilities{"body", "body-markup", "actions", "sound"};

// A fresh notification centre on the private session bus, standing in as the
// shared one, beside a fake desktop service.
struct Desktop
{
    explicit Desktop(const QStringList &capabilities = kFullCapabilities)
        : server(capabilities)
    {
        // Both members exist before this body runs, so the centre is built first and the service
        // appears on the bus afterwards.
        QVERIFY(server.start());
        // Has to precede the registration below, which goes to whatever shared() returns at that
        // moment.
        UserNotificationCenter::setSharedForTesting(&center);
        CoreNotifications::registerCategories(UserNotificationCenter::shared());
    }
    // A destructor body runs before the members are destroyed, so the shared pointer is cleared
    // while the centre still exists.
    ~Desktop() { UserNotificationCenter::setSharedForTesting(nullptr); }

    // Members are destroyed in reverse order: the centre goes first, with the service still in
    // place.
    FakeNotificationServer server;
    FreedesktopNotificationCenter center{QDBusConnection::sessionBus()};
};

} // namespace

class TestFreedesktopNotifications : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void nowTrackingFromTheRealChain();
    void breakReminderCarriesActionsAndSound();
    void capabilitiesDecideMarkupAndActions_data();
    void capabilitiesDecideMarkupAndActions();
    void postingTwiceLeavesOneNotice();
    void aClosedNoticeIsNotReplaced();
    void answersReachTheDelegate();
    void withoutServiceNothingIsShownUntilOneAppears();
    void aRestartedServiceGetsFreshNotices();
};

void TestFreedesktopNotifications::initTestCase()
{
    // The test must never reach a real desktop.
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session");
    // The variable alone does not prove that a bus answers. A failure here makes Qt Test skip the
    // test functions altogether.
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestFreedesktopNotifications::nowTrackingFromTheRealChain()
{
    // Nothing replaced: the status reader's notifier, CoreNotifications and the
    // program's own notification centre on the session bus.
    FakeNotificationServer server(kFullCapabilities);
    // The service must be up before the post, because a post made without one is dropped.
    QVERIFY(server.start());
    CoreNotifications::registerCategories(UserNotificationCenter::shared());
    TrackerNotifier::shared().nowTracking(QStringLiteral("Brand film"), QStringLiteral("Final Cut Pro"));

    QTRY_COMPARE(server.calls.size(), 1);
    const FakeNotificationServer::NotifyCall &call = server.calls.first();
    QCOMPARE(call.appName, QStringLiteral("Hourloom"));
    // In the notification protocol 0 means a new notice, and another value names the notice to
    // replace.
    QCOMPARE(call.replacesId, 0u);
    QCOMPARE(call.appIcon, QStringLiteral("com.vantle.hourloom.v2"));
    QCOMPARE(call.summary, QStringLiteral("Now tracking"));
    QCOMPARE(call.body, QStringLiteral("Brand film  \u00B7  Final Cut Pro"));
    QCOMPARE(call.actions, QStringList());
    // This notice is silent: it asks for no sound and names none. The break reminder does the
    // reverse.
    QCOMPARE(call.hints.value("suppress-sound").toBool(), true);
    QVERIFY(!call.hints.contains("sound-name"));
    QCOMPARE(call.hints.value("desktop-entry").toString(), QStringLiteral("com.vantle.hourloom.v2"));
    // -1 leaves the time on screen to the service.
    QCOMPARE(call.expireTimeout, -1);

    bool granted = false;
    bool answered = false;
    // Two flags are needed, since granted == false alone could mean refused or not answered yet.
    UserNotificationCenter::shared().requestAuthorization([&](bool g) {
        granted = g;
        answered = true;
    });
    QTRY_VERIFY(answered);
    QVERIFY(granted);
}

void TestFreedesktopNotifications::breakReminderCarriesActionsAndSound()
{
    Desktop desktop;
    CoreNotifications::breakReminder(UserNotificationCenter::shared(), 50, QStringLiteral("Brand film"));
    QTRY_COMPARE(desktop.server.calls.size(), 1);
    const FakeNotificationServer::NotifyCall &call = desktop.server.calls.first();
    QCOMPARE(call.summary, QStringLiteral("Time for a break?"));
    QCOMPARE(call.body, QStringLiteral("Brand film \u00B7 50 minutes in. Stretching helps."));
    // The list is flat, key then label. "default" with an empty label stands for a click on the
    // notice itself, and two buttons follow, so three pairs make six strings.
    QCOMPARE(call.actions,
             (QStringList{"default", "", "TAKE_BREAK", "Take a Break", "KEEP_WORKING", "Keep Working"}));
    QCOMPARE(call.hints.value("sound-name").toString(), QStringLiteral("message-new-instant"));
    QVERIFY(!call.hints.contains("suppress-sound"));
}

void TestFreedesktopNotifications::capabilitiesDecideMarkupAndActions_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("actions");

    const QString tail = QStringLiteral(" \u00B7 50 minutes in. Stretching helps.");
    const QStringList actions{"default", "", "TAKE_BREAK", "Take a Break", "KEEP_WORKING", "Keep Working"};
    // The + binds tighter than <<, so the escaped name and the tail form one column value.
    QTest::newRow("markup read: escaped") << kFullCapabilities << "&lt;b&gt;Reel&lt;/b&gt; &amp; co" + tail << actions;
    QTest::newRow("plain text: as is") << QStringList{"body", "actions"} << "<b>Reel</b> & co" + tail << actions;
    // Without "actions" even the "default" pair is left out, not just the buttons.
    QTest::newRow("no actions offered") << QStringList{"body"} << "<b>Reel</b> & co" + tail << QStringList();
}

void TestFreedesktopNotifications::capabilitiesDecideMarkupAndActions()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, body);
    QFETCH(QStringList, actions);

    Desktop desktop(capabilities);
    CoreNotifications::breakReminder(UserNotificationCenter::shared(), 50, QStringLiteral("<b>Reel</b> & co"));
    QTRY_COMPARE(desktop.server.calls.size(), 1);
    QCOMPARE(desktop.server.calls.first().body, body);
    QCOMPARE(desktop.server.calls.first().actions, actions);
}

void TestFreedesktopNotifications::postingTwiceLeavesOneNotice()
{
    Desktop desktop;
    CoreNotifications::stillWorking(UserNotificationCenter::shared(), std::nullopt);
    QTRY_COMPARE(desktop.server.visible.size(), 1);

    // The second post is made before the service has answered the first: it
    // waits for the first one's id and replaces that notice.
    CoreNotifications::promptEnableTracking(UserNotificationCenter::shared());
    CoreNotifications::promptEnableTracking(UserNotificationCenter::shared());
    QTRY_COMPARE(desktop.server.calls.size(), 3);
    // The still-working notice is on screen by now, yet this post replaces nothing: replacement
    // goes by kind of notice, not by whatever was posted last.
    QCOMPARE(desktop.server.calls.at(1).replacesId, 0u);
    QCOMPARE(desktop.server.calls.at(2).replacesId, desktop.server.calls.at(1).returnedId);
    QCOMPARE(desktop.server.visible.size(), 2); // still-working and enable-tracking

    const FakeNotificationServer::NotifyCall &call = desktop.server.visible.last();
    QCOMPARE(call.summary, QStringLiteral("Automatic tracking is off"));
    QCOMPARE(call.body, QStringLiteral("Turn it on in Settings \u2192 Tracking to start logging your time automatically."));
    QCOMPARE(call.actions, (QStringList{"default", "", "OPEN_TRACKING_SETTINGS", "Open Settings"}));
    QCOMPARE(call.hints.value("sound-name").toString(), QStringLiteral("message-new-instant"));
}

void TestFreedesktopNotifications::aClosedNoticeIsNotReplaced()
{
    Desktop desktop;
    CoreNotifications::nowTracking(UserNotificationCenter::shared(), std::nullopt, QStringLiteral("Final Cut Pro"));
    QTRY_COMPARE(desktop.server.calls.size(), 1);
    desktop.server.closeByUser(desktop.server.calls.first().returnedId);
    // Gives the closing signal time to reach the centre. There is no state here to poll for, and a
    // post made too early could still carry the closed id.
    QTest::qWait(100);

    CoreNotifications::nowTracking(UserNotificationCenter::shared(), std::nullopt, QStringLiteral("Logic Pro"));
    QTRY_COMPARE(desktop.server.calls.size(), 2);
    QCOMPARE(desktop.server.calls.last().replacesId, 0u);
}

void TestFreedesktopNotifications::answersReachTheDelegate()
{
    TestEnvironment env;
    Desktop desktop;
    RecordingAppServices recorder;
    AppServices services = recorder.services();
    // Replaces the recorder's own entry, so a handler set through these services is attached to
    // the real centre.
    services.setNotificationResponseHandler = [](AppServices::ResponseHandler handler) {
        CoreNotifications::setResponseHandler(UserNotificationCenter::shared(), std::move(handler));
    };
    AppDelegate delegate(services, AppContext::process().settingsNavigator);
    // An answer now runs from the fake service through the centre and this lambda to the delegate,
    // whose reaction shows up as a call in the recorder.
    services.setNotificationResponseHandler(
        [&delegate](const QString &action, const QString &category) {
            delegate.didReceiveNotificationResponse(action, category);
        });

    CoreNotifications::breakReminder(UserNotificationCenter::shared(), 50, std::nullopt);
    CoreNotifications::nowTracking(UserNotificationCenter::shared(), std::nullopt, QStringLiteral("Final Cut Pro"));
    QTRY_COMPARE(desktop.server.calls.size(), 2);
    // Calls are kept in order of arrival, so index 0 is the break reminder and index 1 the
    // tracking notice.
    const uint breakId = desktop.server.calls.at(0).returnedId;
    const uint nowTrackingId = desktop.server.calls.at(1).returnedId;

    desktop.server.invokeAction(breakId, "TAKE_BREAK");
    QTRY_VERIFY(recorder.calls.contains("userTookBreak"));
    // The same id is answered a second time: one answer does not make the centre forget the
    // notice. The plain click counts as keeping on working.
    desktop.server.invokeAction(breakId, "default"); // a plain click
    QTRY_VERIFY(recorder.calls.contains("userKeptWorking"));

    // A click on a notice without a category, and an answer to another
    // program's notice, do nothing.
    const int before = recorder.calls.size();
    desktop.server.invokeAction(nowTrackingId, "default");
    // The action key is a valid one, so the foreign id is the sole reason to ignore this answer.
    desktop.server.invokeAction(breakId + 1000, "TAKE_BREAK");
    // Nothing happening cannot be polled for, so a fixed wait gives a wrong reaction time to show
    // before the counts are compared.
    QTest::qWait(200);
    QCOMPARE(recorder.calls.size(), before);
}

void TestFreedesktopNotifications::withoutServiceNothingIsShownUntilOneAppears()
{
    // Constructed but not started: until start() below, the centre finds no service.
    FakeNotificationServer server(kFullCapabilities);
    FreedesktopNotificationCenter center(QDBusConnection::sessionBus());
    UserNotificationCenter::setSharedForTesting(&center);

    // An empty optional means no answer yet, which keeps it apart from a refusal.
    std::optional<bool> granted;
    center.requestAuthorization([&granted](bool g) { granted = g; });
    QTRY_VERIFY(granted.has_value());
    QCOMPARE(*granted, false);
    CoreNotifications::promptEnableTracking(UserNotificationCenter::shared());
    // Lets the post run its course while there is still no service. Otherwise it might reach the
    // one started next and spoil the count of 1.
    QTest::qWait(200);

    QVERIFY(server.start());
    CoreNotifications::nowTracking(UserNotificationCenter::shared(), std::nullopt, QStringLiteral("Final Cut Pro"));
    QTRY_COMPARE(server.calls.size(), 1);
    QCOMPARE(server.calls.first().summary, QStringLiteral("Now tracking")); // the earlier post was dropped
    UserNotificationCenter::setSharedForTesting(nullptr);
}

void TestFreedesktopNotifications::aRestartedServiceGetsFreshNotices()
{
    // Held by pointer so that the service can vanish in the middle of the test while the centre
    // lives on.
    auto first = std::make_unique<FakeNotificationServer>(kFullCapabilities);
    QVERIFY(first->start());
    FreedesktopNotificationCenter center(QDBusConnection::sessionBus());
    UserNotificationCenter::setSharedForTesting(&center);
    CoreNotifications::registerCategories(UserNotificationCenter::shared());
    QStringList answers;
    center.setResponseHandler([&answers](const QString &action, const QString &) { answers << action; });

    CoreNotifications::breakReminder(UserNotificationCenter::shared(), 50, std::nullopt);
    QTRY_COMPARE(first->calls.size(), 1);
    const uint oldId = first->calls.first().returnedId;
    // Has to happen before the second service starts, since a bus name has one owner at a time.
    first.reset();

    // The new service knows none of the old ids and may offer less.
    FakeNotificationServer second(QStringList{"body"});
    QVERIFY(second.start());
    // Time for the centre to notice that the service has changed hands.
    QTest::qWait(100);
    second.invokeAction(oldId, "TAKE_BREAK");
    CoreNotifications::breakReminder(UserNotificationCenter::shared(), 100, std::nullopt);
    QTRY_COMPARE(second.calls.size(), 1);
    QCOMPARE(second.calls.first().replacesId, 0u);
    // The capabilities are asked for anew: those of the first service would have given six strings
    // here.
    QCOMPARE(second.calls.first().actions, QStringList());
    // Checked last, when the later post has already made its way across the bus, so the stale
    // answer has had its chance to arrive.
    QVERIFY(answers.isEmpty());
    UserNotificationCenter::setSharedForTesting(nullptr);
}

QTEST_MAIN(TestFreedesktopNotifications)
#include "tst_freedesktop_notifications_dbus.moc"
