/*
 * Drives the tray panel and its context menu over a temporary data folder and a clock the tests
 * set. A test writes the tracker's status file, has the panel read it, and checks the resulting
 * model or the rows built from it; clicks travel the other way, into signal files, the album file
 * and the session file. Refreshing or showing the panel also takes in the session file, while the
 * tick of a visible panel leaves it alone. Breaks and the tracking switch are known to the app
 * before the tracker's file reflects them, so the order of writes, clicks and readings matters.
 */
#include "shell/AppContext.h"
#include "tray/MenuBarContextMenu.h"
#include "tray/MenuBarMenu.h"
#include "tray/MenuBarPanelContent.h"
#include "style/AppAppearance.h"
#include "tray/MenuBarPanelRow.h"
#include "kit/OneLineLabel.h"
#include "data/PrefsNotifications.h"
#include "kit/SettingsNavigator.h"
#include "support/FakeRunningApplications.h"
#include "support/TrackerStatusSetup.h"
#include "tracker/BreakReminderManager.h"
#include "data/AppPreferences.h"
#include "tracker/CoreStatusReader.h"
#include "data/SignalFiles.h"
#include "support-ui/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPointer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using PauseRow = MenuBarPanelModel::PauseRow;

namespace {

using namespace TrackerStatus;

// One panel over one temporary data folder, at a fixed moment, with a tracker
// agent that is enabled unless a test says otherwise.
struct Fixture : TrackerStatus::Setup
{
    // The order of these members is the order of construction: the context takes no arguments and
    // needs the fakes in place, and the panel uses services of the context, so it is also
    // destroyed before it.
    FakeRunningApplications running;
    AppContext context; // over the fakes above
    MenuBarMenu panel{context.trayServices()};

    Fixture() { services.setStatus(kAgentUnit, ServiceStatus::Enabled); }

    // Reads without showing the panel. An empty object writes nothing, so it means "no status
    // file" only in a fresh fixture; after an earlier write, the old file stays and is read again.
    MenuBarPanelModel showWith(const QJsonObject &status)
    {
        if (!status.isEmpty())
            tracker.writeStatus(status);
        panel.refreshPanel();
        return shown();
    }
    MenuBarPanelModel shown() const { return panel.content()->model(); }
    // isVisibleTo() asks whether the label would be seen if the panel were open. Plain isVisible()
    // would be false for each label here, because most tests never show the panel.
    OneLineLabel *text(const char *name) const
    {
        for (auto *t : panel.findChildren<OneLineLabel *>(QLatin1String(name)))
            if (t->isVisibleTo(&panel))
                return t;
        return nullptr;
    }
    bool signalWritten(const QString &name) const { return QFile::exists(SignalFiles::folder() + '/' + name); }

    // The index counts visible rows only, and one past the end gives null. Look a row up again
    // after a click instead of keeping the pointer, since a rebuild may have retired it.
    MenuBarPanelRow *row(const char *name, int index = 0) const
    {
        // Rows a rebuild retired stay hidden until they are deleted.
        QList<MenuBarPanelRow *> rows;
        for (auto *r : panel.findChildren<MenuBarPanelRow *>(QLatin1String(name)))
            if (r->isVisibleTo(&panel))
                rows.append(r);
        return index < rows.size() ? rows[index] : nullptr;
    }
};

} // namespace

class TestMenuBarMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void headerByStatus_data();
    void headerByStatus();
    void trackingHeaderTexts();
    void pauseAndGetBackToWork();
    void resumeWithoutABreakWritesTheSignalItself();
    void autoResumeCaptionCountsDown();
    void trackingSwitchWinsWithinItsGrace();
    void statusTickRereadsOnlyTheTracker();
    void bundleSessionStartAndStop();
    void bundleSessionThroughTheRealPrompt();
    void bundleRowFromTheFile_data();
    void bundleRowFromTheFile();
    void majorElapsed_data();
    void majorElapsed();
    void lightroomSection_data();
    void lightroomSection();
    void albumChoiceIsWrittenAndShownAtOnce();
    void shortcutsAndActionRows();
    void bannerOpensSettingsOnTheTrackingTab();
    void contextMenuRunsTheSameActions();
    void popsUpNextToTheIconInsideTheScreen();
    void screenshots();
};

void TestMenuBarMenu::init()
{
    // Every case builds its own context; they all read these stored preferences.
    AppPreferences preferences;
    preferences.setBreakRemindersEnabled(true);
    preferences.setBreakIntervalMinutes(60);
    // The captions below count on this value: a break of 10 minutes is the 600 seconds in
    // autoResumeCaptionCountsDown().
    preferences.setBreakDurationMinutes(10);
}

void TestMenuBarMenu::cleanup() {}

void TestMenuBarMenu::headerByStatus_data()
{
    QTest::addColumn<QJsonObject>("status");
    QTest::addColumn<bool>("agentEnabled");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("banner");

    // Without a status file only the agent's state can tell "starting" from "off", so these two
    // rows differ in nothing else they put in.
    QTest::newRow("no file, agent on") << QJsonObject() << true << "Background tracking starting"
                                       << "Open a creative app to begin tracking." << true;
    QTest::newRow("no file, agent off") << QJsonObject() << false << "Background tracking off"
                                        << "Enable in Settings → Tracking." << true;
    // At 31 seconds the status is already too old, and the application it names is ignored. The
    // agent is enabled here, so the title says offline rather than off.
    QTest::newRow("stale") << QJsonObject{{"timestamp", kNow - 31}, {"running_nle", "Adobe Photoshop"}} << true
                           << "Tracker offline" << "Check Settings → Tracking." << true;
    // The one row without a banner: a fresh timestamp shows that the tracker runs, even with no
    // application to track.
    QTest::newRow("watching") << QJsonObject{{"timestamp", kNow}} << true << "Watching for a creative app"
                              << "Open a creative app to begin tracking." << false;
}

void TestMenuBarMenu::headerByStatus()
{
    QFETCH(QJsonObject, status);
    QFETCH(bool, agentEnabled);
    Fixture f;
    f.services.setStatus(kAgentUnit, agentEnabled ? ServiceStatus::Enabled : ServiceStatus::NotRegistered);
    QFETCH(QString, title);
    // The agent's state arrives after the read that asked for it; the panel's next look shows it.
    QTRY_COMPARE(f.showWith(status).header.title, title);
    // Read once more after the wait, so the checks below all look at one and the same model.
    const MenuBarPanelModel model = f.showWith(status);
    QVERIFY(!model.header.tracking);
    QTEST(model.header.title, "title");
    QTEST(model.header.subtitle, "subtitle");
    QTEST(model.trackingOffBanner, "banner");
    QCOMPARE(model.pauseRow, PauseRow::None);
    // Ties the model to the screen: the visible label has to carry the title the model holds.
    QCOMPARE(f.text("headerTitle")->text(), model.header.title);
}

void TestMenuBarMenu::trackingHeaderTexts()
{
    Fixture f;
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds.
    const double start = kNow - 3725;
    MenuBarPanelModel m = f.showWith(with(tracking("Adobe Premiere Pro", "Unknown"), "session_start", start));
    QVERIFY(m.header.tracking);
    QVERIFY(!m.trackingOffBanner);
    QCOMPARE(m.header.application, QStringLiteral("Premiere"));
    // The expected text comes from the same helper the app offers, so this pins the number of
    // seconds and not the way they are written.
    QCOMPARE(m.header.duration, CoreStatusReader::compactDuration(3725));
    // The project name "Unknown" is not shown as such but turned into a note that detection is
    // still going on.
    QCOMPARE(m.header.project, QStringLiteral("Detecting project…"));
    QCOMPARE(m.header.suffix, QString());
    QVERIFY2(m.header.caption.startsWith("Started "), qPrintable(m.header.caption));
    QCOMPARE(m.pauseRow, PauseRow::Pause);

    // Idle wins over paused; a name the reader does not know passes through.
    m = f.showWith(with(with(tracking("Blender", "Spot"), "paused", true), "idle", true));
    QCOMPARE(m.header.application, QStringLiteral("Blender"));
    QCOMPARE(m.header.project, QStringLiteral("Spot"));
    QCOMPARE(m.header.suffix, QStringLiteral(" · idle"));
    QCOMPARE(m.header.caption, QString()); // no start, no break
    // The suffix and the row are decided apart: the header says idle, but the pause underneath
    // still has to be lifted, so the row offers Resume.
    QCOMPARE(m.pauseRow, PauseRow::Resume);

    // The elapsed time is the one taken when the panel was shown; a tick keeps it.
    f.showWith(with(tracking("Blender"), "session_start", kNow - 60));
    // The session is now 80 seconds old, yet the check below expects the 60 seconds taken at the
    // last full refresh.
    f.clock.advanceSeconds(20);
    f.tracker.writeStatus(with(tracking("Blender"), "session_start", kNow - 60));
    f.panel.applyTrackingState();
    QCOMPARE(f.shown().header.duration, CoreStatusReader::compactDuration(60));
}

void TestMenuBarMenu::pauseAndGetBackToWork()
{
    Fixture f;
    f.showWith(tracking("Adobe Photoshop", "Poster"));
    f.row("pauseRow")->click();
    QVERIFY(f.signalWritten(SignalFiles::pauseTracking));
    // The status file has not been rewritten, so what the panel shows from here on comes from the
    // break it has just started and not from the tracker.
    MenuBarPanelModel m = f.shown();
    QCOMPARE(m.pauseRow, PauseRow::BackToWork);
    QCOMPARE(f.row("pauseRow")->look().title, QStringLiteral("Get back to work"));
    QCOMPARE(m.header.suffix, QStringLiteral(" · on a break"));
    QCOMPARE(m.header.caption, QStringLiteral("Auto-resumes in ~10 min"));
    // The snapshot follows the break as well: it reports paused although the file does not.
    QVERIFY(f.panel.snapshot().paused);

    // The tracker's file still says "not paused"; the break keeps the row across a tick.
    f.panel.applyTrackingState();
    QCOMPARE(f.shown().pauseRow, PauseRow::BackToWork);

    f.row("pauseRow")->click();
    QVERIFY(f.signalWritten(SignalFiles::resumeTracking));
    m = f.shown();
    QCOMPARE(m.pauseRow, PauseRow::Pause);
    QCOMPARE(m.header.suffix, QString());
    // Going back to work has to end the break itself. Writing the signal alone would leave the
    // header on a break.
    QVERIFY(!f.context.breakReminders.isOnBreak());
}

void TestMenuBarMenu::resumeWithoutABreakWritesTheSignalItself()
{
    Fixture f;
    // Paused in the file but with no break running, which is why the row reads Resume and not "Get
    // back to work".
    QCOMPARE(f.showWith(with(tracking("Adobe Photoshop"), "paused", true)).pauseRow, PauseRow::Resume);
    f.row("pauseRow")->click();
    QVERIFY(f.signalWritten(SignalFiles::resumeTracking));
    // The file still says paused. The click alone switches the row, so the user need not wait for
    // the tracker to catch up.
    QCOMPARE(f.shown().pauseRow, PauseRow::Pause);
    QCOMPARE(f.shown().header.suffix, QString());
}

void TestMenuBarMenu::autoResumeCaptionCountsDown()
{
    Fixture f;
    f.showWith(tracking("Adobe Photoshop"));
    f.panel.pauseRowAction(PauseRow::Pause); // a 10-minute break from now
    // Each case is the time since the break began. Whole minutes are shown, rounded down: at 510
    // seconds 90 remain, giving "~1 min", and at 450 seconds 150 remain, giving "~2 min". Under a
    // minute, and past the end, the caption stops counting instead of reaching zero or going
    // negative.
    const QList<std::pair<double, QString>> cases{{600 - 90, "Auto-resumes in ~1 min"},
                                                 {600 - 150, "Auto-resumes in ~2 min"},
                                                 {600 - 30, "Auto-resumes any moment"},
                                                 {600 + 5, "Auto-resumes any moment"}};
    for (const auto &[elapsed, caption] : cases) {
        // Set from the fixed start rather than advanced, so the cases are independent of each
        // other; the second one even turns the clock back.
        f.clock.setMs(kNowMs + qint64(elapsed * 1000));
        // The timestamp moves along with the clock. Left at kNow it would be stale, and the panel
        // would show the tracker as offline with no caption to check.
        f.tracker.writeStatus(with(tracking("Adobe Photoshop"), "timestamp", kNow + elapsed));
        f.panel.refreshPanel();
        QCOMPARE(f.shown().header.caption, caption);
    }
}

void TestMenuBarMenu::trackingSwitchWinsWithinItsGrace()
{
    Fixture f;
    f.panel.show();
    f.tracker.writeStatus(tracking("Adobe Photoshop"));
    f.panel.refreshPanel();
    QVERIFY(f.shown().header.tracking);

    // The intent has to be noted before the toggle is posted: the panel updates during the post,
    // as the checks right after it show. The file is still fresh and names an application, so only
    // the intent can make the header say offline.
    f.context.status.noteTrackingIntent(false);
    f.context.prefsNotifications.postTrackingToggled(false);
    QCOMPARE(f.shown().header.title, QStringLiteral("Tracker offline"));
    QVERIFY(f.shown().trackingOffBanner);
    QCOMPARE(f.shown().pauseRow, PauseRow::None);

    // Switched on while the file has not caught up: watching, no banner.
    f.tracker.writeStatus(QJsonObject{{"timestamp", kNow - 40}});
    // The file is 40 seconds old and would read as offline by itself; the fresh intent overrides
    // it in this direction too.
    f.context.status.noteTrackingIntent(true);
    f.context.prefsNotifications.postTrackingToggled(true);
    QCOMPARE(f.shown().header.title, QStringLiteral("Watching for a creative app"));
    QVERIFY(!f.shown().trackingOffBanner);

    // Past the grace the file decides again.
    f.clock.advanceSeconds(60);
    // By now the intent is 60 seconds old and the file 100, so the intent no longer covers for the
    // stale timestamp.
    f.panel.applyTrackingState();
    QCOMPARE(f.shown().header.title, QStringLiteral("Tracker offline"));
    QVERIFY(f.shown().trackingOffBanner);
    f.panel.hide();

    // The shared reader keeps the last intent: date it long before the next test's clock.
    f.clock.setMs(0);
    f.context.status.noteTrackingIntent(true);
}

void TestMenuBarMenu::statusTickRereadsOnlyTheTracker()
{
    Fixture f;
    f.tracker.writeStatus(tracking("Adobe Photoshop"));
    // The tick belongs to the visible panel: it is off before the first show, on while shown, and
    // off again after hiding.
    QVERIFY(!f.panel.isStatusTickRunning());
    f.panel.show();
    QVERIFY(f.panel.isStatusTickRunning());
    QCOMPARE(f.shown().pauseRow, PauseRow::Pause);

    // While shown, the tracker's pause reaches the panel on the next tick; a bundle
    // session started elsewhere waits for the next time the panel is shown.
    f.tracker.writeStatus(with(tracking("Adobe Photoshop"), "paused", true));
    f.env.writeDataFile(".major_session.json", R"({"active": true, "name": "Elsewhere", "started": 1})");
    // Created after show(), so the change it waits for is the tick's and not one from opening the
    // panel.
    QSignalSpy changed(&f.panel, &MenuBarMenu::panelChanged);
    // A second more than the interval, to leave room for a slow timer.
    QVERIFY(changed.wait(MenuBarMenu::kStatusTickMs + 1000));
    QCOMPARE(f.shown().pauseRow, PauseRow::Resume);
    QVERIFY(!f.shown().bundleActive);

    f.panel.hide();
    QVERIFY(!f.panel.isStatusTickRunning());
    // Showing the panel again reads the session file, which the tick left alone.
    f.panel.show();
    QVERIFY(f.shown().bundleActive);
    f.panel.hide();
}

void TestMenuBarMenu::bundleSessionStartAndStop()
{
    Fixture f;
    QPointer<QObject> promptReceiver;
    std::function<void(const std::optional<QString> &)> answer;
    // Replaces the dialog with a function that only keeps the receiver and the callback. The test
    // can then check the panel between the question and the answer, and give the answer itself.
    f.panel.setNamePrompt([&](QObject *receiver, auto done) {
        promptReceiver = receiver;
        answer = std::move(done);
    });
    f.panel.show();
    f.showWith(tracking("Adobe Photoshop"));
    QCOMPARE(f.row("bundleRow")->look().title, QStringLiteral("Start Bundle Session…"));
    f.row("bundleRow")->click();

    // The panel steps aside for the prompt, and stays alive to take its answer.
    QVERIFY(!f.panel.isVisible());
    QCOMPARE(promptReceiver.data(), &f.panel);
    // Handed over untrimmed on purpose of the check: the file must hold "Client day", so the panel
    // trims the name itself and does not rely on the prompt.
    answer(QStringLiteral("  Client day\n"));

    QFile file(f.env.dataFile(".major_session.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject written = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(written.value("active").toBool(false), true);
    QCOMPARE(written.value("name").toString(), QStringLiteral("Client day"));
    // The start is stored in seconds, the unit of the status timestamp, not in milliseconds.
    QCOMPARE(written.value("started").toDouble(), kNow);
    QVERIFY(f.shown().bundleActive);
    // The clock has not moved since the start, hence 0:00.
    QCOMPARE(f.row("bundleRow")->look().subtitle, QStringLiteral("Client day · 0:00"));

    f.row("bundleRow")->click();
    QVERIFY(!f.shown().bundleActive);
    // Stopping keeps the file and sets active to false. The check looks at the raw bytes, so it
    // also depends on the space after the colon.
    QVERIFY(f.env.readDataFile(".major_session.json").contains("\"active\": false"));

    // A cancelled or blank answer writes nothing.
    QFile::remove(f.env.dataFile(".major_session.json"));
    f.panel.startBundleSession();
    answer(std::nullopt);
    answer(QStringLiteral(" \n"));
    QVERIFY(!QFile::exists(f.env.dataFile(".major_session.json")));
}

void TestMenuBarMenu::bundleSessionThroughTheRealPrompt()
{
    Fixture f;
    f.panel.show();
    f.row("bundleRow")->click();
    // The click creates the dialog out of the test's reach, so it is found by object name among
    // the top-level widgets. Hidden ones are passed over, as a closed prompt may still be waiting
    // for deletion.
    QDialog *prompt = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("majorSessionNamePrompt") && w->isVisible())
            prompt = qobject_cast<QDialog *>(w);
    QVERIFY(prompt);
    QVERIFY(!f.panel.isVisible());
    prompt->findChild<QLineEdit *>()->setText(QStringLiteral("Evening edit"));
    prompt->accept();
    // Waits with the event loop running, so the test holds whether the answer arrives at once or a
    // little later.
    QTRY_VERIFY(f.panel.majorState().has_value());
    QCOMPARE(f.panel.majorState()->name, QStringLiteral("Evening edit"));
}

void TestMenuBarMenu::bundleRowFromTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("row");
    // 1699999939 is 61 seconds before kNow, which gives 1:01.
    QTest::newRow("running 61 s") << QByteArray(R"({"active": true, "name": "Day", "started": 1699999939})")
                                  << "Day · 1:01";
    // A start of 0 means the start is unknown: the session still counts as running, but with no
    // elapsed time.
    QTest::newRow("no start known") << QByteArray(R"({"active": true, "name": "Day", "started": 0})") << "Day · 0:00";
    QTest::newRow("stopped") << QByteArray(R"({"active": false, "name": "Day", "started": 1699999939})")
                             << "Start Bundle Session…";
    // A missing key is not the same as a 0. Without it the file is not accepted as a running
    // session.
    QTest::newRow("no started key") << QByteArray(R"({"active": true, "name": "Day"})") << "Start Bundle Session…";
    QTest::newRow("not JSON") << QByteArray("{") << "Start Bundle Session…";
}

void TestMenuBarMenu::bundleRowFromTheFile()
{
    QFETCH(QByteArray, file);
    Fixture f;
    f.env.writeDataFile(".major_session.json", file);
    f.panel.refreshPanel();
    const MenuBarPanelRow *row = f.row("bundleRow");
    // A running session puts its name and time in the subtitle, while the start row has only a
    // title; the test compares whichever of the two is filled.
    QTEST(row->look().subtitle.isEmpty() ? row->look().title : row->look().subtitle, "row");
}

void TestMenuBarMenu::majorElapsed_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // The pairs sit on the edges of the format: 3599 is the last value without hours and 3600 the
    // first with them. 36061 is 10 hours, 1 minute and 1 second, so minutes are padded once hours
    // appear.
    for (const auto &[s, text] : QList<std::pair<qint64, const char *>>{
             {0, "0:00"}, {59, "0:59"}, {61, "1:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {36061, "10:01:01"}})
        QTest::newRow(text) << s << QString::fromLatin1(text);
    // Can happen when the system clock is set back during a session. The time stops at zero rather
    // than going negative.
    QTest::newRow("start in the future") << qint64(-300) << QStringLiteral("0:00");
}

void TestMenuBarMenu::majorElapsed()
{
    QFETCH(qint64, seconds);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(kNowMs);
    // Subtracting puts the start in the past; for the row with -300 it lands 300 seconds after
    // now.
    const MajorSessionStore::State state{true, QStringLiteral("Day"), now.addSecs(-seconds)};
    QTEST(MenuBarMenu::majorElapsed(state, now), "text");
    QCOMPARE(MenuBarMenu::majorElapsed({true, QStringLiteral("Day"), std::nullopt}, now), QStringLiteral("0:00"));
}

void TestMenuBarMenu::lightroomSection_data()
{
    QTest::addColumn<QByteArray>("albums");
    QTest::addColumn<QString>("tracked");
    QTest::addColumn<QString>("runningId");
    QTest::addColumn<bool>("shown");
    const QByteArray two = R"(["Wedding", "Portraits"])";
    QTest::newRow("tracking Lightroom") << two << "Adobe LIGHTROOM Classic" << "" << true;
    // The application being tracked does not matter if Lightroom runs in the background.
    // Identifiers and names are matched without regard to case.
    QTest::newRow("Lightroom in the background") << two << "Adobe Photoshop" << "com.adobe.LightRoom" << true;
    QTest::newRow("no Lightroom") << two << "Adobe Photoshop" << "gimp" << false;
    // One entry that is not text rejects the whole list, even though "a" alone would be a usable
    // album.
    QTest::newRow("list with a number") << QByteArray(R"(["a", 1])") << "Adobe Lightroom" << "lightroom" << false;
    QTest::newRow("empty list") << QByteArray("[]") << "Adobe Lightroom" << "lightroom" << false;
    QTest::newRow("not a list") << QByteArray(R"({"a": 1})") << "Adobe Lightroom" << "" << false;
    QTest::newRow("no list") << QByteArray() << "Adobe Lightroom" << "" << false;
}

void TestMenuBarMenu::lightroomSection()
{
    QFETCH(QByteArray, albums);
    QFETCH(QString, tracked);
    QFETCH(QString, runningId);
    Fixture f;
    // Null and empty differ here: the null array of the "no list" row leaves the file out.
    if (!albums.isNull())
        f.env.writeDataFile("lightroom_albums.json", albums);
    if (!runningId.isEmpty())
        f.running.add(42, runningId);
    const MenuBarPanelModel m = f.showWith(tracking(tracked));
    QTEST(m.showLightroom, "shown");
    // The heading has to agree with the model, so a section that is left out of the model must not
    // linger on screen.
    QTEST(f.text("lightroomHeading") != nullptr, "shown");
}

void TestMenuBarMenu::albumChoiceIsWrittenAndShownAtOnce()
{
    Fixture f;
    f.env.writeDataFile("lightroom_albums.json", R"(["Wedding", "Portraits"])");
    f.env.writeDataFile("lightroom_auto_album.txt", "Portraits\n");
    MenuBarPanelModel m = f.showWith(tracking("Adobe Lightroom"));
    // No album has been chosen yet, so the selection is empty and the automatic album is kept
    // apart from it. Its trailing line break is gone when it is read.
    QCOMPARE(m.selectedAlbum, std::optional<QString>());
    QCOMPARE(m.autoAlbum, std::optional<QString>(QStringLiteral("Portraits")));
    QCOMPARE(f.row("albumRow")->look().detail, QStringLiteral("Portraits"));

    // Row 0 is the automatic choice, so the albums from the list start at row 1.
    f.row("albumRow", 1)->click();
    QCOMPARE(f.env.readDataFile("lightroom_album.txt"), QByteArray("Wedding"));
    // Checked without a refresh: the click itself has to move the mark, and off the automatic row
    // as well.
    QCOMPARE(f.row("albumRow", 1)->property("isOn").toBool(), true);
    QCOMPARE(f.row("albumRow", 0)->property("isOn").toBool(), false);

    f.row("albumRow", 0)->click();
    // Going back to automatic empties the file but does not remove it. Existence is checked
    // separately, because an empty reading alone would not prove that.
    QVERIFY(QFile::exists(f.env.dataFile("lightroom_album.txt")));
    QCOMPARE(f.env.readDataFile("lightroom_album.txt"), QByteArray());
    QCOMPARE(f.row("albumRow", 0)->property("isOn").toBool(), true);
}

void TestMenuBarMenu::shortcutsAndActionRows()
{
    Fixture f;
    QSignalSpy settings(&f.panel, &MenuBarMenu::settingsRequested);
    QSignalSpy quit(&f.panel, &MenuBarMenu::quitRequested);
    QSignalSpy open(&f.panel, &MenuBarMenu::openMainWindowRequested);
    f.panel.show();
    // Shortcuts reach only the active window, so the panel is activated and waited for before each
    // key press.
    QApplication::setActiveWindow(&f.panel);
    QVERIFY(QTest::qWaitForWindowActive(&f.panel));
    QTest::keyClick(&f.panel, Qt::Key_Comma, Qt::ControlModifier);
    QCOMPARE(settings.size(), 1);
    QVERIFY(!f.panel.isVisible());

    f.panel.show();
    QApplication::setActiveWindow(&f.panel);
    QVERIFY(QTest::qWaitForWindowActive(&f.panel));
    QTest::keyClick(&f.panel, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(quit.size(), 1);

    f.panel.show();
    f.row("openHourloomRow")->click();
    QCOMPARE(open.size(), 1);
    QVERIFY(!f.panel.isVisible());
    // click() works on a hidden panel too. The spies keep counting, so the totals below are one
    // from the shortcut plus one from the row.
    f.row("settingsRow")->click();
    f.row("quitRow")->click();
    QCOMPARE(settings.size(), 2);
    QCOMPARE(quit.size(), 2);
}

void TestMenuBarMenu::bannerOpensSettingsOnTheTrackingTab()
{
    Fixture f;
    // Starts on another tab, so the check below proves that the banner changed it.
    f.context.settingsNavigator.setSelection(SettingsTab::clients);
    QSignalSpy settings(&f.panel, &MenuBarMenu::settingsRequested);
    // With no status file written, this reading is what brings up the banner to click.
    f.panel.refreshPanel();
    f.row("trackingOffBanner")->click();
    QCOMPARE(f.context.settingsNavigator.selection(), SettingsTab::tracking);
    QCOMPARE(settings.size(), 1);
}

void TestMenuBarMenu::contextMenuRunsTheSameActions()
{
    Fixture f;
    f.env.writeDataFile("lightroom_albums.json", R"(["Wed & Co"])");
    f.tracker.writeStatus(tracking("Adobe Lightroom"));
    MenuBarContextMenu menu(f.panel);
    // The entries are built when the menu is about to show. Sending the signal by hand fills it
    // without opening a popup, which would take over the input.
    Q_EMIT menu.aboutToShow();
    QStringList texts;
    // Separators are left out of the texts but still count in actions(). One stands before "Pause
    // tracking", so that entry is second in the list of texts but at(2) among the actions.
    for (QAction *action : menu.actions())
        if (!action->isSeparator())
            texts << action->text();
    QCOMPARE(texts, (QStringList{"Lightroom · 0s", "Pause tracking", "Lightroom Album", "Start Bundle Session…",
                                 "Open Hourloom", "Settings…", "Development Fund", "Quit"}));
    QMenu *albums = menu.actions().at(3)->menu();
    QVERIFY(albums);
    // A single ampersand in an action's text would mark a shortcut letter, so it is doubled for
    // display. The file below gets the name as it was.
    QCOMPARE(albums->actions().at(1)->text(), QStringLiteral("Wed && Co"));
    albums->actions().at(1)->trigger();
    QCOMPARE(f.env.readDataFile("lightroom_album.txt"), QByteArray("Wed & Co"));

    menu.actions().at(2)->trigger();
    QVERIFY(f.signalWritten(SignalFiles::pauseTracking));
    // The texts belong to the last time the menu was filled, so it has to be filled again before
    // the break shows.
    Q_EMIT menu.aboutToShow();
    QCOMPARE(menu.actions().at(2)->text(), QStringLiteral("Get back to work"));
}

void TestMenuBarMenu::popsUpNextToTheIconInsideTheScreen()
{
    Fixture f;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Tucked into the corner, so a panel lined up with the icon would run off the right edge
    // unless it is moved inward.
    const QRect topRightIcon(screen.right() - 20, screen.top(), 20, 20);
    f.panel.popUp(topRightIcon);
    QVERIFY(f.panel.isVisible());
    QVERIFY(f.panel.isStatusTickRunning());
    QVERIFY(screen.contains(f.panel.frameGeometry()));
    // With the icon at the top the panel opens below it; for the icon at the bottom, further down,
    // it has to open above.
    QVERIFY(f.panel.y() > topRightIcon.bottom());

    f.panel.popUp(topRightIcon); // a second click on the icon closes it
    QVERIFY(!f.panel.isVisible());

    const QRect bottomIcon(screen.center().x(), screen.bottom() - 20, 20, 20);
    // The click before closed the panel, so this one opens it again and places it anew.
    f.panel.popUp(bottomIcon);
    QVERIFY(screen.contains(f.panel.frameGeometry()));
    QVERIFY(f.panel.geometry().bottom() < bottomIcon.top());
    f.panel.hide();
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the panel in each header state, light and dark.
void TestMenuBarMenu::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    const QJsonObject lightroom = with(tracking("Adobe Lightroom Classic", "Smith & Jones wedding <final>"),
                                       "session_start", kNow - 3725);
    // Each entry holds the picture's name, the status, whether to start a break, and whether a
    // bundle session is running. "starting" and "off" have the same empty status and differ only
    // in the agent's state set below.
    const QList<std::tuple<const char *, QJsonObject, bool, bool>> states{
        {"tracking", lightroom, false, true},
        {"break", with(tracking("Adobe Photoshop", "Poster"), "session_start", kNow - 125), true, false},
        {"idle", with(with(tracking("Blender"), "idle", true), "paused", true), false, false},
        {"offline", QJsonObject{{"timestamp", kNow - 300}}, false, false},
        {"starting", QJsonObject(), false, false},
        {"off", QJsonObject(), false, false},
        {"watching", QJsonObject{{"timestamp", kNow}}, false, false},
    };
    Screenshots::inBothAppearances([&](const QString &scheme) {
        for (const auto &[name, status, onBreak, bundle] : states) {
            // A new fixture for each picture, so no status or session file carries over from the
            // one before.
            Fixture f;
            // The name is a plain character pointer. Comparing it directly would compare
            // addresses, so it is wrapped to compare the text.
            f.services.setStatus(kAgentUnit, QByteArray(name) == "off" ? ServiceStatus::NotRegistered
                                                                       : ServiceStatus::Enabled);
            f.env.writeDataFile("lightroom_albums.json",
                                R"(["Wedding – Smith & Jones, October 2024 selects", "Portraits"])");
            f.env.writeDataFile("lightroom_auto_album.txt", "Portraits");
            // This start is 4000 seconds before kNow, so the row shows 1:06:40. The tags in the
            // name should appear as typed.
            if (bundle)
                f.env.writeDataFile(".major_session.json",
                                    R"({"active": true, "name": "Client <b>day</b>", "started": 1699996000})");
            f.showWith(status);
            if (onBreak)
                f.panel.pauseRowAction(PauseRow::Pause);
            Screenshots::save(&f.panel, QStringLiteral("panel-") + QLatin1String(name), scheme);
            f.context.breakReminders.userInitiatedResume();
        }
    });
}

QTEST_MAIN(TestMenuBarMenu)
#include "tst_menu_bar_menu.moc"
