/*
 * Checks the texts, identifiers and categories of the notices that CoreNotifications sends to a
 * notification center, and that DesktopTrackerNotifier reaches the same functions. A fake center
 * takes the place of the shared one and keeps two views: a list of what was posted, and the
 * notices still visible by identifier. Answers and permission requests are followed in the other
 * direction, from the center back to the caller's callbacks. The fake has to exist before shared()
 * is called.
 */
#include "tracker/DesktopTrackerNotifier.h"
#include "support/FakeNotificationCenter.h"
#include "tracker/CoreNotifications.h"
#include "tracker/TrackerNotifier.h"

#include <QTest>

using Post = std::function<void()>;
// The data table stores the call to make as a function, which QTest can carry only as a known
// metatype.
Q_DECLARE_METATYPE(Post)

class TestCoreNotifications : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void registeringTwiceLeavesTheSameThreeCategories();
    void notices_data();
    void notices();
    void oneVisibleNoticePerIdentifier();
    void desktopNotifierPostsThroughCoreNotifications();
    void answersAndAuthorizationPassThrough();
};

void TestCoreNotifications::registeringTwiceLeavesTheSameThreeCategories()
{
    FakeNotificationCenter center;
    CoreNotifications::registerCategories(UserNotificationCenter::shared());
    CoreNotifications::registerCategories(UserNotificationCenter::shared());
    // Both calls reach the center; the list below stays at three because a registration replaces
    // the categories and does not add to them.
    QCOMPARE(center.categoryRegistrations, 2);

    using A = NotificationAction;
    // The action ids matter as much as the titles, since an answer comes back as an action id and
    // a category id.
    const QList<NotificationCategory> expected{
        {"BREAK_REMINDER", {{"TAKE_BREAK", "Take a Break", A::None}, {"KEEP_WORKING", "Keep Working", A::None}}},
        {"IDLE_RETURN", {{"INCLUDE_IDLE", "Include this time", A::None}, {"DISCARD_IDLE", "Discard", A::Destructive}}},
        {"ENABLE_TRACKING", {{"OPEN_TRACKING_SETTINGS", "Open Settings", A::Foreground}}},
    };
    QCOMPARE(center.categories, expected);
}

void TestCoreNotifications::notices_data()
{
    QTest::addColumn<Post>("post");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QString>("category");

    // The rows run after this function has returned, so their lambdas take this by value.
    const std::optional<QString> none;
    const QString dot = QStringLiteral("\u00B7");
    using namespace CoreNotifications;

    // The lambdas look up the shared center when they run, not when the table is built, and so
    // find the fake that notices() creates.
    QTest::newRow("now tracking, project")
        << Post([] { nowTracking(UserNotificationCenter::shared(), QStringLiteral("Brand film"), "Final Cut Pro"); }) << "now-tracking" << "Now tracking"
        << "Brand film  " + dot + "  Final Cut Pro" << false << "";
    // "Unknown" counts as no project, so the application's name stands alone without the dot.
    QTest::newRow("now tracking, Unknown")
        << Post([] { nowTracking(UserNotificationCenter::shared(), QStringLiteral("Unknown"), "Final Cut Pro"); }) << "now-tracking" << "Now tracking"
        << "Final Cut Pro" << false << "";
    QTest::newRow("now tracking, empty")
        << Post([] { nowTracking(UserNotificationCenter::shared(), QString(""), "DaVinci Resolve"); }) << "now-tracking" << "Now tracking"
        << "DaVinci Resolve" << false << "";
    // The comparison is case-sensitive: a project the user really named "unknown" is shown.
    QTest::newRow("now tracking, lower-case unknown is a name")
        << Post([] { nowTracking(UserNotificationCenter::shared(), QStringLiteral("unknown"), "Logic Pro"); }) << "now-tracking" << "Now tracking"
        << "unknown  " + dot + "  Logic Pro" << false << "";
    QTest::newRow("still working, project")
        << Post([] { stillWorking(UserNotificationCenter::shared(), QStringLiteral("Brand film")); }) << "still-working" << "Still working?"
        << "Timer paused due to inactivity on Brand film." << false << "";
    // Without a project the sentence ends early, with no "on" left hanging.
    QTest::newRow("still working, none")
        << Post([none] { stillWorking(UserNotificationCenter::shared(), none); }) << "still-working" << "Still working?"
        << "Timer paused due to inactivity." << false << "";
    // Breaks come with a sound and buttons, and the dot has one space on either side where "now
    // tracking" has two.
    QTest::newRow("break, project")
        << Post([] { breakReminder(UserNotificationCenter::shared(), 50, QStringLiteral("Brand film")); }) << "break-reminder" << "Time for a break?"
        << "Brand film " + dot + " 50 minutes in. Stretching helps." << true << "BREAK_REMINDER";
    QTest::newRow("break, none, one minute still plural")
        << Post([none] { breakReminder(UserNotificationCenter::shared(), 1, none); }) << "break-reminder" << "Time for a break?"
        << "1 minutes in. Stretching helps." << true << "BREAK_REMINDER";
    // The project name goes into the body as typed, with no escaping at this level.
    QTest::newRow("break, markup stays text")
        << Post([] { breakReminder(UserNotificationCenter::shared(), 50, QStringLiteral("<b>Reel</b>")); }) << "break-reminder" << "Time for a break?"
        << "<b>Reel</b> " + dot + " 50 minutes in. Stretching helps." << true << "BREAK_REMINDER";
    QTest::newRow("enable tracking")
        << Post([] { promptEnableTracking(UserNotificationCenter::shared()); }) << "enable-tracking" << "Automatic tracking is off"
        << QStringLiteral("Turn it on in Settings \u2192 Tracking to start logging your time automatically.") << true
        << "ENABLE_TRACKING";
}

void TestCoreNotifications::notices()
{
    QFETCH(Post, post);
    QFETCH(QString, identifier);
    QFETCH(QString, subtitle);
    QFETCH(QString, body);
    QFETCH(bool, sound);
    QFETCH(QString, category);

    // Created before post() runs, because post() asks for the shared center.
    FakeNotificationCenter center;
    post();
    // One call makes exactly one notice; a second one would otherwise hide behind the first.
    QCOMPARE(center.posted.size(), 1);
    const NotificationRequest &r = center.posted.first();
    QCOMPARE(r.identifier, identifier);
    QCOMPARE(r.content.title, QStringLiteral("Hourloom"));
    QCOMPARE(r.content.subtitle, subtitle);
    QCOMPARE(r.content.body, body);
    QCOMPARE(r.content.sound, sound);
    QCOMPARE(r.content.categoryIdentifier, category);
}

// Notices of one kind share an identifier, so a newer one takes the place of the older one instead
// of piling up.
void TestCoreNotifications::oneVisibleNoticePerIdentifier()
{
    FakeNotificationCenter center;
    CoreNotifications::promptEnableTracking(UserNotificationCenter::shared());
    CoreNotifications::promptEnableTracking(UserNotificationCenter::shared());
    CoreNotifications::nowTracking(UserNotificationCenter::shared(), QStringLiteral("A"), QStringLiteral("Final Cut Pro"));
    CoreNotifications::nowTracking(UserNotificationCenter::shared(), QStringLiteral("B"), QStringLiteral("Final Cut Pro"));
    // The history keeps all four posts, while two identifiers remain visible.
    QCOMPARE(center.posted.size(), 4);
    QCOMPARE(center.visible.keys(), (QStringList{"enable-tracking", "now-tracking"}));
    // The later project wins: the visible body is the one for B, not for A.
    QVERIFY(center.visible.value("now-tracking").content.body.startsWith('B'));
}

void TestCoreNotifications::desktopNotifierPostsThroughCoreNotifications()
{
    FakeNotificationCenter center;
    // The notifier is handed its center directly here, where the functions above are given the
    // shared one.
    DesktopTrackerNotifier desktop(center);
    desktop.nowTracking(QStringLiteral("Brand film"), QStringLiteral("Final Cut Pro"));
    desktop.stillWorking(std::nullopt);
    // The placeholder for a missing project is treated like a project name and printed before the
    // dot.
    desktop.breakReminder(15, QStringLiteral("(no active session)"));
    desktop.requestAuthorization();

    QStringList identifiers;
    for (const NotificationRequest &r : center.posted)
        identifiers << r.identifier;
    // Asking for permission adds no notice: three posts from four calls.
    QCOMPARE(identifiers, (QStringList{"now-tracking", "still-working", "break-reminder"}));
    QCOMPARE(center.posted.last().content.body,
             QStringLiteral("(no active session) \u00B7 15 minutes in. Stretching helps."));
    QCOMPARE(center.authorizationRequests, 1);
}

void TestCoreNotifications::answersAndAuthorizationPassThrough()
{
    FakeNotificationCenter center;
    QStringList answers;
    CoreNotifications::setResponseHandler(UserNotificationCenter::shared(),
        [&answers](const QString &action, const QString &category) { answers << action + '|' + category; });
    // The handler gets the action first and the category second, which lets it tell apart equal
    // actions from different notices.
    center.respond("TAKE_BREAK", "BREAK_REMINDER");
    // "default" is none of the button ids in the registered categories, yet it arrives unchanged.
    center.respond("default", "ENABLE_TRACKING");
    QCOMPARE(answers, (QStringList{"TAKE_BREAK|BREAK_REMINDER", "default|ENABLE_TRACKING"}));

    // Even when permission is refused the callback runs, so a caller waiting for it is not left
    // hanging.
    center.grant = false;
    int done = 0;
    CoreNotifications::requestAuthorization(UserNotificationCenter::shared(), [&done] { ++done; });
    CoreNotifications::requestAuthorization(UserNotificationCenter::shared()); // without a callback
    // Checked without running the event loop: with this fake the callback has already been called
    // when the request returns.
    QCOMPARE(done, 1);
    // The request without a callback is passed on to the center as well.
    QCOMPARE(center.authorizationRequests, 2);
}

QTEST_GUILESS_MAIN(TestCoreNotifications)
#include "tst_core_notifications.moc"
