#include "shell/AppContext.h"
#include "shell/AppDelegate.h"
#include "kit/BrandGradientBar.h"
#include "tracker/CoreNotifications.h"
#include "shell/ContentView.h"
#include "shell/HourloomV2App.h"
#include "idle/IdleReturnPromptView.h"
#include "idle/IdleReturnWindowController.h"
#include "tracker/CoreStatusReader.h"
#include "shell/MainWindow.h"
#include "shell/SettingsWindow.h"
#include "models/LogEdits.h"
#include "platform/CrashReporter.h"
#include "platform/IntentRecord.h"
#include "platform/Updater.h"
#include "kit/SettingsNavigator.h"
#include "shell/SettingsView.h"
#include "support/FakeUserServices.h"
#include "data/AppPreferences.h"
#include "support/FakeActivationPolicy.h"
#include "support-ui/RecordingAppServices.h"
#include "support/ProgramUnderTest.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QSemaphore>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QScreen>
#include <QTest>

class TestHourloomApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondInstanceBuildsNothing();
    void startsWindowsReporterAndLaunchSequence();
    void closingTheMainWindowKeepsRunning();
    void reopenIgnoresTheTraysOwnWindow();
    void trackerIdleQuestionOpensThePrompt();
    void secondLaunchShowsTheFirstInstancesMainWindow();
    void trackingNoticeOpensSettingsOnTracking();
    void settingsOpenFollowsTheWindow();
    void taskbarEntryWhileSettingsIsOpen();
    void launchFinishesAnInterruptedAction();
    void aLogEditHoldsInputUntilItLands();

private:
    // The welcome wizard and the Tracking tab ask about the agent: never the real service manager.
    FakeUserServices m_services;
};

void TestHourloomApp::secondInstanceBuildsNothing()
{
    TestEnvironment env;
    RecordingAppServices firstRecorder;
    HourloomV2App first{AppContext::process(), firstRecorder.services()};
    QVERIFY(!first.isSecondInstance());
    // The first instance's own start-up (its welcome sheet among it) must be over
    // before counting, or its windows would be blamed on the second launch.
    QSignalSpy firstLaunched(first.appDelegate(), &AppDelegate::launchTasksFinished);
    QVERIFY(firstLaunched.wait(3000));
    QTRY_VERIFY(first.tray());
    QTest::qWait(100);
    const int windowsBefore = QApplication::topLevelWidgets().size();

    RecordingAppServices recorder;
    HourloomV2App second{AppContext::process(), recorder.services()};
    QVERIFY(second.isSecondInstance());
    QVERIFY(!second.mainWindow());
    QVERIFY(!second.tray());
    QVERIFY(!second.updater());
    QTest::qWait(50);
    QVERIFY(recorder.calls.isEmpty()); // no launch sequence, no break ticker
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
}

void TestHourloomApp::startsWindowsReporterAndLaunchSequence()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    HourloomV2App app{AppContext::process(), recorder.services()};
    QSignalSpy finished(app.appDelegate(), &AppDelegate::launchTasksFinished);
    QVERIFY(finished.wait(3000));
    QVERIFY(recorder.calls.contains(QStringLiteral("startBreakReminders")));

    QVERIFY(AppContext::process().crashReporter.isStarted());
    QVERIFY(!AppContext::process().crashReporter.sendsReports());
    QVERIFY(!app.updater()->canCheckForUpdates()); // no feed in test builds

    MainWindow *window = app.mainWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->objectName(), QStringLiteral("main"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Hourloom ") + HourloomV2App::appVersion());
    QCOMPARE(window->minimumSize(), QSize(980, 640 + window->menuBar()->sizeHint().height()));
    // The test screen (800×800) is narrower than the window's least width and tall
    // enough for its first height: it opens at the one and the other, title bar in sight.
    QCOMPARE(window->size(), QSize(window->minimumWidth(), 720));
    QCOMPARE(window->frameGeometry().topLeft(), window->screen()->availableGeometry().topLeft());
    QVERIFY(window->findChild<ContentView *>());
    QVERIFY(window->findChild<BrandGradientBar *>());
    QVERIFY(!QApplication::quitOnLastWindowClosed());
    // The tray follows the window's first frame.
    QTRY_VERIFY(app.tray());
}

void TestHourloomApp::closingTheMainWindowKeepsRunning()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    HourloomV2App app{AppContext::process(), recorder.services()};
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    QVERIFY(app.mainWindow()->close());
    QTest::qWait(50);
    QVERIFY(app.mainWindow());
    QVERIFY(!app.mainWindow()->isVisible());
    QCOMPARE(quitting.count(), 0);
    // Brought back as it was by the next request.
    QVERIFY(app.appDelegate()->applicationShouldHandleReopen(false));
    QVERIFY(app.mainWindow()->isVisible());
}

void TestHourloomApp::reopenIgnoresTheTraysOwnWindow()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    HourloomV2App app{AppContext::process(), recorder.services()};
    QWidget trayIconWindow(nullptr, Qt::Tool | Qt::FramelessWindowHint); // what a tray icon leaves around
    trayIconWindow.resize(22, 22);
    trayIconWindow.show();
    app.mainWindow()->close();
    QVERIFY(!app.hasWindowOnScreen());

    app.mainWindow()->show();
    app.mainWindow()->showMinimized();
    QVERIFY(!app.hasWindowOnScreen());
}

void TestHourloomApp::trackerIdleQuestionOpensThePrompt()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    HourloomV2App app{AppContext::process(), recorder.services()};
    QVERIFY(!AppContext::process().idleReturn.window());
    Q_EMIT AppContext::process().status.idleReturnPromptRequested(300, QStringLiteral("Reel"));
    QVERIFY(AppContext::process().idleReturn.window());
    QTRY_VERIFY(AppContext::process().idleReturn.window()->isVisible());
    AppContext::process().idleReturn.window()->close(); // discards, so the next test starts clean
    QTRY_VERIFY(!AppContext::process().idleReturn.window());
}

void TestHourloomApp::secondLaunchShowsTheFirstInstancesMainWindow()
{
    TestEnvironment env;
    QVERIFY2(QFileInfo(ProgramUnderTest::path()).isExecutable(), qPrintable(ProgramUnderTest::path()));
    RecordingAppServices recorder;
    HourloomV2App app{AppContext::process(), recorder.services()};
    app.mainWindow()->close();

    QProcess second;
    QElapsedTimer clock;
    clock.start();
    ProgramUnderTest::isolate(second);
    second.start(ProgramUnderTest::path());
    // Answering needs this event loop, so wait with it running.
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 5000);
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY(app.mainWindow()->isVisible());
}

void TestHourloomApp::trackingNoticeOpensSettingsOnTracking()
{
    TestEnvironment env;
    AppContext::process().settingsNavigator.setSelection(SettingsTab::appearance);
    RecordingAppServices recorder;
    HourloomV2App app{AppContext::process(), recorder.services()};
    app.appDelegate()->didReceiveNotificationResponse(UserNotificationCenter::kDefaultActionIdentifier, CoreNotifications::kEnableTrackingCategory);
    QTRY_VERIFY(app.settingsWindow() && app.settingsWindow()->isVisible());
    QCOMPARE(app.settingsWindow()->view()->shown(), SettingsTab::tracking);
    QCOMPARE(app.settingsWindow()->windowTitle(), QStringLiteral("Tracking — Hourloom Settings"));
    QTRY_COMPARE(QApplication::activeWindow(), app.settingsWindow());

    // A second request reuses the open window.
    SettingsWindow *open = app.settingsWindow();
    app.appDelegate()->openTrackingSettings();
    QCOMPARE(app.settingsWindow(), open);
}

void TestHourloomApp::settingsOpenFollowsTheWindow()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    HourloomV2App app{AppContext::process(), recorder.services()};
    app.services().showSettingsWindow();
    QCOMPARE(recorder.calls.count(QStringLiteral("settingsOpen=true")), 1);
    app.settingsWindow()->close();
    QVERIFY(!recorder.calls.contains(QStringLiteral("settingsOpen=false")));
    QTRY_VERIFY(recorder.calls.contains(QStringLiteral("settingsOpen=false")));
}

// With the taskbar entry switched off, the Settings window brings it back for as
// long as it is on screen.
void TestHourloomApp::taskbarEntryWhileSettingsIsOpen()
{
    TestEnvironment env;
    FakeActivationPolicy policy;
    AppContext context; // over the fake policy
    context.preferences.setShowsDockIcon(false);
    RecordingAppServices recorder;
    AppServices services = recorder.services();
    services.setSettingsOpen = AppServices::live(context).setSettingsOpen;
    HourloomV2App app{context, services};
    QCOMPARE(policy.current, ActivationPolicy::Policy::accessory);
    app.services().showSettingsWindow();
    QVERIFY(context.preferences.settingsOpen());
    QCOMPARE(policy.current, ActivationPolicy::Policy::regular);
    app.settingsWindow()->close();
    QVERIFY(context.preferences.settingsOpen());
    QTRY_VERIFY(!context.preferences.settingsOpen());
    QCOMPARE(policy.current, ActivationPolicy::Policy::accessory);
    context.preferences.setShowsDockIcon(true);
}


// A crash left a client rename half done: the launch finishes it before any screen
// reads the client list.
void TestHourloomApp::launchFinishesAnInterruptedAction()
{
    TestEnvironment env;
    env.writeDataFile(QStringLiteral("clients.json"), R"({"New name": []})");
    env.writeDataFile(QStringLiteral("v2_client_drafts.json"), R"({"Old name": []})");
    env.writeDataFile(QStringLiteral(".v2_client_drafts.json.save-1a"), R"({"New name": []})");
    env.writeDataFile(QStringLiteral(".clients.json.save-9z"), "an earlier run's leftover");
    const QByteArray drafts = QFile::encodeName(env.dataFile(QStringLiteral("v2_client_drafts.json")));
    const QByteArray staged = QFile::encodeName(env.dataFile(QStringLiteral(".v2_client_drafts.json.save-1a")));
    const QByteArray clients = QFile::encodeName(env.dataFile(QStringLiteral("clients.json")));
    IntentRecord::Contents record;
    // The client list was already in place when the program died.
    record.placements = {{QFile::encodeName(env.dataFile(QStringLiteral(".clients.json.save-gone"))), clients,
                          IntentRecord::FileId{}},
                         {staged, drafts, IntentRecord::FileId::at(drafts)}};
    QCOMPARE(IntentRecord::write(QFile::encodeName(env.dataFile(QStringLiteral(".hourloom-intent-1"))), record), 0);

    RecordingAppServices recorder;
    HourloomV2App app{AppContext::process(), recorder.services()};
    QCOMPARE(env.readDataFile(QStringLiteral("v2_client_drafts.json")), QByteArray(R"({"New name": []})"));
    // Neither the record nor an earlier run's staged copy is left.
    QCOMPARE(QDir(env.dataDir()).entryList(QDir::Files | QDir::Hidden), QDir(env.dataDir()).entryList(QDir::Files));
}

// While the session log is rewritten on its worker, the program takes no input: an
// action started meanwhile could lose the running one's change. It paints on.
void TestHourloomApp::aLogEditHoldsInputUntilItLands()
{
    TestEnvironment env;
    RecordingAppServices recorder;
    HourloomV2App app{AppContext::process(), recorder.services()};
    LogEdits::setInPlaceForTesting(false);
    QLineEdit field;
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QSemaphore release;
    bool landed = false;
    LogEdits::run<int>(
        &field, [&release] { release.acquire(); return 1; }, [&landed](int) { landed = true; });
    QTest::keyClicks(&field, QStringLiteral("ab"));
    QTest::mouseClick(&field, Qt::LeftButton);
    QCOMPARE(field.text(), QString());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    release.release();
    QTRY_VERIFY(landed);
    QTRY_VERIFY(!LogEdits::activity().busy());
    LogEdits::setInPlaceForTesting(true);
    QVERIFY(!QGuiApplication::overrideCursor());
    QTest::keyClicks(&field, QStringLiteral("ab"));
    QCOMPARE(field.text(), QStringLiteral("ab"));
}

QTEST_MAIN(TestHourloomApp)
#include "tst_hourloom_app.moc"
