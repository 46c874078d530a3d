/*
 * Runs an AppDelegate through launch, notification answers and window reopening, and checks what
 * it asks of its services. In most tests RecordingAppServices stands in for the program's services
 * and appends the name of each call to a list, so one comparison covers which calls were made and
 * in what order. TestEnvironment comes first where a test depends on stored settings or files,
 * then the recorder, the services and last the delegate. The navigator and break reminders in
 * AppContext::process() are shared by the whole run, so tests that depend on their state set it or
 * put it back. Work that the delegate defers needs a turn of the event loop before it shows up in
 * the list.
 */
#include "shell/AppContext.h"
#include "shell/AppDelegate.h"
#include "tracker/CoreNotifications.h"
#include "platform/AppInfo.h"
#include "platform/UserDefaults.h"
#include "kit/SettingsNavigator.h"
#include "support-ui/RecordingAppServices.h"
#include "tracker/BreakReminderManager.h"
#include "data/SignalFiles.h"
#include "support/TestEnvironment.h"
#include "migration/V1MigrationOffer.h"
#include "settings/WelcomeWizardSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

// Slots ending in _data supply the rows for the slot named without that ending. All run in one
// process, so what a test changes in AppContext::process() is still there for the next one.
class TestAppDelegate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void launchSequenceRunsInOrderWithTasksAfterReturn();
    void acceptedMoveStopsTheLaunch();
    void loginItemFlagIsStoredBeforeTheOnlyAttempt();
    void nudgeOncePerVersion();
    void nudgeSkippedWhileAgentEnabled();
    void nudgeAfterUpdate();
    void unusableSettingsFileIsNoFirstLaunch_data();
    void unusableSettingsFileIsNoFirstLaunch();
    void routing_data();
    void routing();
    void routingWaitsForTheNextTurn();
    void answersReachTheTracker_data();
    void answersReachTheTracker();
    void openTrackingSettingsLeavesTrackingSelectionAlone();
    void reopenBringsBackTheMainWindow_data();
    void reopenBringsBackTheMainWindow();
    void reopenWithoutWindowsStillAnswersTrue();
};

// Opens the store anew for each lookup, so it can be called in the middle of a service call. An
// invalid result means the key was not stored, which the tests keep apart from a stored false.
static QVariant storedDefault(const QString &key)
{
    return UserDefaults::open()->value(key);
}

// A launch has two halves: four calls made before applicationDidFinishLaunching returns, and seven
// made later from the event loop, ending with launchTasksFinished.
void TestAppDelegate::launchSequenceRunsInOrderWithTasksAfterReturn()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    AppServices services = recorder.services();
    AppDelegate delegate(services, AppContext::process().settingsNavigator);
    QSignalSpy finished(&delegate, &AppDelegate::launchTasksFinished);

    delegate.applicationDidFinishLaunching();
    // No event loop has run yet, so a deferred task that slipped into the first half would show up
    // here as a fifth entry.
    QCOMPARE(recorder.calls, (QStringList{"applyActivationPolicy", "applyAppearance", "offerToMoveToApplications",
                                          "setNotificationResponseHandler"}));
    QVERIFY(finished.wait(2000));
    // mid(4) skips the four calls checked above and leaves those of the second half.
    QCOMPARE(recorder.calls.mid(4), (QStringList{"registerNotificationCategories", "startBreakReminders",
                                                 "stripQuarantine", "ensureAgentRunningIfInstalled", "registerLoginItem",
                                                 "requestNotificationAuthorization", "promptEnableTracking"}));
}

// Once the user accepts the move, this process is about to be replaced, so the launch must end at
// the offer: no response handler, no deferred tasks and no stored flag.
void TestAppDelegate::acceptedMoveStopsTheLaunch()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    recorder.acceptMove = true;
    AppServices services = recorder.services();
    AppDelegate delegate(services, AppContext::process().settingsNavigator);
    delegate.applicationDidFinishLaunching();
    // Gives wrongly queued tasks time to run; without the wait their absence from the list would
    // prove nothing.
    QTest::qWait(50);
    QCOMPARE(recorder.calls, (QStringList{"applyActivationPolicy", "applyAppearance", "offerToMoveToApplications"}));
    QVERIFY(!recorder.responseHandler);
    // Not valid, rather than false: the key must not be written, or the moved copy could take the
    // login item for already handled.
    QVERIFY(!storedDefault(AppDelegate::kLoginItemRegisteredKey).isValid());
}

// The flag has to be on disk before the attempt. Stored afterwards, it would be lost if the
// program died during the attempt, and the next launch would try again.
void TestAppDelegate::loginItemFlagIsStoredBeforeTheOnlyAttempt()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    bool flagDuringAttempt = false;
    // The hook runs as part of the recorded call, so it sees the store as it is at that moment.
    recorder.during = [&](const QString &name) {
        if (name == QLatin1String("registerLoginItem"))
            flagDuringAttempt = storedDefault(AppDelegate::kLoginItemRegisteredKey).toBool();
    };
    AppServices services = recorder.services();
    // Both launches share one environment and one recorder. The second delegate therefore finds
    // the flag stored by the first, and the total stays at one attempt.
    for (int launch = 0; launch < 2; ++launch) {
        AppDelegate delegate(services, AppContext::process().settingsNavigator);
        QSignalSpy finished(&delegate, &AppDelegate::launchTasksFinished);
        delegate.applicationDidFinishLaunching();
        QVERIFY(finished.wait(2000));
    }
    QVERIFY(flagDuringAttempt);
    QCOMPARE(recorder.calls.count(QStringLiteral("registerLoginItem")), 1);
}

// The first call stores the running version and then asks; the second finds that version stored
// and does nothing, so the list holds two names and not four. The hook shows that the version is
// stored before permission is requested.
void TestAppDelegate::nudgeOncePerVersion()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    QString storedWhenAsked;
    recorder.during = [&](const QString &name) {
        if (name == QLatin1String("requestNotificationAuthorization"))
            storedWhenAsked = storedDefault(AppDelegate::kTrackingNudgeVersionKey).toString();
    };
    AppServices services = recorder.services();
    AppDelegate::nudgeEnableTrackingIfNeeded(services, false);
    AppDelegate::nudgeEnableTrackingIfNeeded(services, false);
    QCOMPARE(recorder.calls, (QStringList{"requestNotificationAuthorization", "promptEnableTracking"}));
    QCOMPARE(storedWhenAsked, AppInfo::version());
}

// With the agent enabled there is nothing to ask, yet the completion callback must still run, and
// before the call returns, since no event loop turns here. The version stays unstored, so a nudge
// for it remains possible later.
void TestAppDelegate::nudgeSkippedWhileAgentEnabled()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    AppServices services = recorder.services();
    bool done = false;
    AppDelegate::nudgeEnableTrackingIfNeeded(services, true, [&] { done = true; });
    QVERIFY(done);
    QVERIFY(recorder.calls.isEmpty());
    QVERIFY(!storedDefault(AppDelegate::kTrackingNudgeVersionKey).isValid());
}

// A stored version other than the running one counts as not yet asked. The nudge appears again and
// the stored value moves on from 1.9.0.
void TestAppDelegate::nudgeAfterUpdate()
{
    TestEnvironment env;
    UserDefaults::open()->setValue(AppDelegate::kTrackingNudgeVersionKey, QStringLiteral("1.9.0"));
    RecordingAppServices recorder;
    AppServices services = recorder.services();
    AppDelegate::nudgeEnableTrackingIfNeeded(services, false);
    QVERIFY(recorder.calls.contains(QStringLiteral("promptEnableTracking")));
    QCOMPARE(storedDefault(AppDelegate::kTrackingNudgeVersionKey).toString(), AppInfo::version());
}

// The kind column says how the test builds the settings path; content matters only for the kind
// "content". A launch counts as the first when the file is missing, empty or well formed without
// the keys in question, and not when something is there that can't be used.
void TestAppDelegate::unusableSettingsFileIsNoFirstLaunch_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("firstLaunch");
    QTest::newRow("missing") << "missing" << QByteArray() << true;
    QTest::newRow("a FIFO") << "fifo" << QByteArray() << false;
    QTest::newRow("a folder") << "folder" << QByteArray() << false;
    QTest::newRow("100 MB") << "huge" << QByteArray() << false;
    QTest::newRow("unreadable") << "unreadable" << QByteArray() << false;
    // The link exists although its target doesn't. A check that follows links would report the
    // file as missing and wrongly start a first launch.
    QTest::newRow("a dangling link") << "dangling" << QByteArray() << false;

    // Content: a file of the right kind can still be no settings file.
    const QByteArray key = "v2_login_item_registered=false\n";
    // From here on the rows are ordinary files. Those that include the key carry a well-formed
    // setting beside the damage: a single bad line must make the whole file unusable, not just
    // that line.
    QTest::newRow("empty") << "content" << QByteArray() << true;
    // Both comment signs, a blank line, mixed line ends, a leading tab and spaces around the
    // equals sign are all accepted as well formed.
    QTest::newRow("other keys, comments, blanks, CRLF, tabs")
        << "content" << QByteArray("; kept by hand\r\n# too\n\n[General]\r\n\tv2_app_theme = dark\r\n") << true;
    QTest::newRow("zeros from a lost write") << "content" << QByteArray(4096, '\0') << false;
    QTest::newRow("binary") << "content" << QByteArray("\x89PNG\r\n\x1a\n\xff\xd8") << false;
    // The byte e9 opens a multi-byte sequence in UTF-8, and the line end after it can't continue
    // one.
    QTest::newRow("invalid UTF-8") << "content" << "[General]\nv2_name=caf\xe9\n" + key << false;
    QTest::newRow("a control byte") << "content" << "[General]\nv2_name=a\x1b[0mb\n" + key << false;
    QTest::newRow("prose") << "content" << "[General]\n" + key + "these are not settings\n" << false;
    QTest::newRow("a line with no key") << "content" << "[General]\n=false\n" + key << false;
    QTest::newRow("section never closed") << "content" << "[General\n" + key << false;
}

// Each launch on a settings file that can't be read would otherwise be a first one:
// the welcome again, and launch at login back on for a user who turned it off.
void TestAppDelegate::unusableSettingsFileIsNoFirstLaunch()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(bool, firstLaunch);
    TestEnvironment env;
    const QString path = UserDefaults::filePath();
    const QByteArray encoded = QFile::encodeName(path);
    // Creates only the parent folder, so that each branch below can put its own kind of entry at
    // the path itself.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    if (kind == "fifo") {
        // Opening a FIFO for reading normally blocks until a writer appears, so a launch that
        // simply opened the path would hang here.
        QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "huge" || kind == "unreadable") {
        if (kind == "unreadable" && ::geteuid() == 0)
            QSKIP("as root every file can be read");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nv2_login_item_registered=false\n");
        // For "huge" the file is extended to 100 * 1048576 = 104857600 bytes without writing them;
        // for "unreadable" the size stays as it is.
        QVERIFY(file.resize(kind == "huge" ? qint64(100) << 20 : file.size()));
        file.close();
        // Permissions go last, after the content has been written and the file closed.
        if (kind == "unreadable")
            QVERIFY(file.setPermissions(QFileDevice::Permissions()));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(env.root() + QStringLiteral("/nowhere"), path));
    } else if (kind == "content") {
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        // Besides hiding the expected warning, ignoreMessage makes the test fail if the warning
        // never comes.
        if (!firstLaunch)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("content is damaged")));
    }
    // Uses lstat because it opens nothing and describes a link rather than its target, so it works
    // for the FIFO, the unreadable file and the dangling link alike. The mode includes the file
    // type, which would reveal a replaced entry. The list is empty if nothing is at the path.
    const auto look = [&encoded] {
        struct stat st {};
        return ::lstat(encoded.constData(), &st) == 0
                   ? QList<qint64>{qint64(st.st_mode), qint64(st.st_size), qint64(st.st_mtim.tv_nsec), st.st_mtim.tv_sec}
                   : QList<qint64>{};
    };
    // Taken after the setup and just before the launch, so any difference later is the launch's
    // doing.
    const QList<qint64> before = look();

    RecordingAppServices recorder;
    AppServices services = recorder.services();
    AppDelegate delegate(services, AppContext::process().settingsNavigator);
    QSignalSpy finished(&delegate, &AppDelegate::launchTasksFinished);
    delegate.applicationDidFinishLaunching();
    QVERIFY(finished.wait(2000));
    QCOMPARE(recorder.calls.contains(QStringLiteral("registerLoginItem")), firstLaunch);
    QCOMPARE(recorder.calls.contains(QStringLiteral("promptEnableTracking")), firstLaunch);
    // On an unusable file the welcome must count as seen and the migration offer as decided, so
    // neither comes up; on a first launch both are still open.
    QCOMPARE(WelcomeWizardSheet::seen(), !firstLaunch);
    QCOMPARE(V1MigrationOffer::decided(), !firstLaunch);
    // The launch must not repair or overwrite a file it couldn't use. A first launch may write, so
    // it is left out of this check.
    if (!firstLaunch) {
        QCOMPARE(look(), before);
        if (kind == "content") {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
    }
}

// Each row gives an action, its category and the calls it must lead to. A named button has its own
// answer, while a plain click ("default") takes its meaning from the category.
void TestAppDelegate::routing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("expected");

    const QString any = QStringLiteral("BREAK_REMINDER");
    QTest::newRow("take a break") << "TAKE_BREAK" << any << QStringList{"userTookBreak"};
    QTest::newRow("keep working") << "KEEP_WORKING" << any << QStringList{"userKeptWorking"};
    QTest::newRow("include idle") << "INCLUDE_IDLE" << "IDLE_RETURN" << QStringList{"includeIdleTime"};
    QTest::newRow("discard idle") << "DISCARD_IDLE" << "IDLE_RETURN" << QStringList{"discardIdleTime"};
    QTest::newRow("open settings") << "OPEN_TRACKING_SETTINGS" << "ENABLE_TRACKING" << QStringList{"showSettingsWindow"};
    // A click without choosing a button gets the category's own answer: keep working for a break
    // reminder, discard for an idle return.
    QTest::newRow("click on break reminder") << "default" << "BREAK_REMINDER" << QStringList{"userKeptWorking"};
    QTest::newRow("click on idle return") << "default" << "IDLE_RETURN" << QStringList{"discardIdleTime"};
    QTest::newRow("click on enable tracking") << "default" << "ENABLE_TRACKING" << QStringList{"showSettingsWindow"};
    QTest::newRow("click on now tracking") << "default" << "" << QStringList();
    // A dismissal does nothing even in a category where a click would do something.
    QTest::newRow("dismissed") << "dismiss" << "BREAK_REMINDER" << QStringList();
    // Names are matched with their case, and an unknown action must not fall back to what a click
    // would do.
    QTest::newRow("case differs") << "take_break" << any << QStringList();
}

void TestAppDelegate::routing()
{
    QFETCH(QString, action);
    QFETCH(QString, category);
    QFETCH(QStringList, expected);
    TestEnvironment env;
    // The navigator is shared by all rows, so it starts on another tab; finding it on tracking
    // afterwards can only come from this answer.
    AppContext::process().settingsNavigator.setSelection(SettingsTab::profile);
    RecordingAppServices recorder;
    AppServices services = recorder.services();
    AppDelegate delegate(services, AppContext::process().settingsNavigator);
    delegate.didReceiveNotificationResponse(action, category);
    // The answer is handled in a later turn. For rows that expect no calls, the wait also gives an
    // unwanted one time to appear.
    QTest::qWait(20);
    QCOMPARE(recorder.calls, expected);
    const bool opensSettings = expected.contains(QStringLiteral("showSettingsWindow"));
    // Compares two truths, so the tab must change when the settings window is opened and must stay
    // put otherwise.
    QCOMPARE(AppContext::process().settingsNavigator.selection() == SettingsTab::tracking, opensSettings);
}

// The list is still empty when the call returns and fills only once QTRY_COMPARE turns the event
// loop. Code that expects the answer to have taken effect right after the call would be wrong.
void TestAppDelegate::routingWaitsForTheNextTurn()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    AppServices services = recorder.services();
    AppDelegate delegate(services, AppContext::process().settingsNavigator);
    delegate.didReceiveNotificationResponse(CoreNotifications::kTakeBreakAction, CoreNotifications::kBreakReminderCategory);
    QVERIFY(recorder.calls.isEmpty());
    QTRY_COMPARE(recorder.calls, QStringList{"userTookBreak"});
}

// The signal column is the name of the one file the answer must leave in the signal folder.
void TestAppDelegate::answersReachTheTracker_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("signal");
    QTest::newRow("take a break") << "TAKE_BREAK" << "BREAK_REMINDER" << SignalFiles::pauseTracking;
    QTest::newRow("include idle") << "INCLUDE_IDLE" << "IDLE_RETURN" << SignalFiles::idleInclude;
    QTest::newRow("click on idle return") << "default" << "IDLE_RETURN" << SignalFiles::idleDiscard;
}

// The program's own services, not recorders: the answer must end up as the
// tracker's signal file.
void TestAppDelegate::answersReachTheTracker()
{
    QFETCH(QString, action);
    QFETCH(QString, category);
    QFETCH(QString, signal);
    TestEnvironment env;
    AppServices services = AppServices::live(AppContext::process());
    AppDelegate delegate(services, AppContext::process().settingsNavigator);
    delegate.didReceiveNotificationResponse(action, category);
    // Compares the whole folder listing, so an extra signal file fails the test just as a missing
    // one does.
    QTRY_COMPARE(QDir(SignalFiles::folder()).entryList(QDir::Files), QStringList{signal});
    QCOMPARE(AppContext::process().breakReminders.isOnBreak(), signal == SignalFiles::pauseTracking);
    // Ends the break that "take a break" started in the shared manager, so the next row begins off
    // break.
    AppContext::process().breakReminders.userInitiatedResume();
}

// The tab is set before the spy is attached, so the count covers openTrackingSettings alone. No
// change may be announced when tracking is already selected, but the window must still be shown,
// and at once, with no event loop turn.
void TestAppDelegate::openTrackingSettingsLeavesTrackingSelectionAlone()
{
    TestEnvironment env;
    AppContext::process().settingsNavigator.setSelection(SettingsTab::tracking);
    QSignalSpy changed(&AppContext::process().settingsNavigator, &SettingsNavigator::selectionChanged);
    RecordingAppServices recorder;
    AppServices services = recorder.services();
    AppDelegate(services, AppContext::process().settingsNavigator).openTrackingSettings();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(recorder.calls, QStringList{"showSettingsWindow"});
}

// A window counts as the main one by the object name "main" or by a title containing "Hourloom" in
// that exact case; either is enough.
void TestAppDelegate::reopenBringsBackTheMainWindow_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("counts");
    QTest::newRow("identifier main") << "main" << "Projects" << true;
    QTest::newRow("title with Hourloom") << "" << "Hourloom 2.2.0" << true;
    QTest::newRow("title in other case") << "" << "hourloom" << false;
    QTest::newRow("other window") << "settings" << "About" << false;
}

// The widget is never shown by the test, so it can be visible only if the delegate picked it. The
// answer is true whether or not a window matched.
void TestAppDelegate::reopenBringsBackTheMainWindow()
{
    QFETCH(QString, objectName);
    QFETCH(QString, title);
    QFETCH(bool, counts);
    TestEnvironment env;
    QWidget window;
    window.setObjectName(objectName);
    window.setWindowTitle(title);
    RecordingAppServices recorder;
    AppServices services = recorder.services();
    AppDelegate delegate(services, AppContext::process().settingsNavigator);
    QVERIFY(delegate.applicationShouldHandleReopen(false));
    QCOMPARE(window.isVisible(), counts);
}

// The answer doesn't depend on the argument or on a window being there to show, and closing the
// last window must not end the program.
void TestAppDelegate::reopenWithoutWindowsStillAnswersTrue()
{
    RecordingAppServices recorder;
    AppServices services = recorder.services();
    AppDelegate delegate(services, AppContext::process().settingsNavigator);
    QVERIFY(delegate.applicationShouldHandleReopen(false));
    QVERIFY(delegate.applicationShouldHandleReopen(true));
    QVERIFY(!AppDelegate::applicationShouldTerminateAfterLastWindowClosed());
}

// This main creates a QApplication, which the QWidget in the reopen test needs.
QTEST_MAIN(TestAppDelegate)
#include "tst_app_delegate.moc"
