/*
 * Clicks the real controls of the Tracking tab and checks what comes out: captions, the idle
 * settings file, stored preferences and calls recorded by the fakes. Before each test init()
 * builds the fakes and readers, makeTab() hands references to them to a new tab and waits for the
 * first answer about the background agent, and the test then drives one section. Many answers
 * arrive through the event loop, so a test checks the waiting state right after a click and the
 * outcome with a QTRY macro. A tab has to be destroyed before cleanup() deletes what it refers to,
 * so each test owns its tabs locally.
 */
#include "data/AppPreferences.h"
#include "data/DataChangeBus.h"
#include "support/TestAppearance.h"
#include "data/PrefsNotifications.h"
#include "kit/BrandText.h"
#include "kit/SwitchRow.h"
#include "kit/SymbolButton.h"
#include "kit/ToggleSwitch.h"
#include "kit/ValuePicker.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsTrackingTab.h"
#include "settings/TrackingBreakSection.h"
#include "settings/TrackingDetectionSection.h"
#include "settings/TrackingIdleSection.h"
#include "settings/TrackingInstallSection.h"
#include "settings/TrackingStatusSection.h"
#include "settings/TrackingTexts.h"
#include "style/AppAppearance.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeUrlOpener.h"
#include "support/TrackerStatusSetup.h"
#include "support/WriteFault.h"
#include "tracker/BreakReminderManager.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreStatusReader.h"
#include "support-ui/Screenshots.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPromise>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace TrackerStatus;
using Results = QList<AutomationPrimer::Result>;

// The Tracking tab over a fake service manager, notification centre, primer and
// prompt, in a temporary data folder.
class TestSettingsTrackingTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void enabledAgent();
    void opensWithoutWaitingForTheManager();
    void switchOnHeldForApproval();
    void switchFailures();
    void idleSettings();
    void idleSaveFailureRestoresControls();
    void breakSettings();
    void consent();
    void consentOutlivedByTheTab();
    void previewPrompt();
    void screenshots();

private:
    // The tab has no parent, so the caller owns it.
    SettingsTrackingTab *makeTab();
    // The raw bytes, so that comparing two readings notices even a rewrite with the same values.
    QByteArray idleFile() const { return m_setup->env.readDataFile(QStringLiteral("idle_settings.json")); }

    // Created first and deleted last, because the break manager and the tabs use the notifier and
    // installer inside it.
    Setup *m_setup = nullptr;
    FakeNotificationCenter *m_notifications = nullptr;
    FakeUrlOpener *m_urls = nullptr;
    CoreStatusReader *m_reader = nullptr;
    AppPreferences *m_preferences = nullptr;
    BreakReminderManager *m_breaks = nullptr;
    // Unlike the pointers, this object serves the whole run, so a spy on it is made inside the
    // test that counts.
    PrefsNotifications m_notices;
    DataChangeBus m_changes;
    // What the tab's preview asked for, as seconds and project name, in order.
    QList<std::pair<int, QString>> m_prompts;
    // Looked up at each press, so a test can replace it after the tab has been made.
    std::function<QFuture<Results>()> m_prime;
};

void TestSettingsTrackingTab::init()
{
    m_setup = new Setup;
    m_notifications = new FakeNotificationCenter;
    m_urls = new FakeUrlOpener;
    m_reader = new CoreStatusReader;
    m_preferences = new AppPreferences;
    m_breaks = new BreakReminderManager(*m_reader, *m_preferences, m_setup->notifier);
    // The test object lives through all the tests, so prompts recorded by an earlier one would
    // still be here.
    m_prompts.clear();
    // By default the primer has already finished with an empty list, which the tab words as no
    // supported app being open.
    m_prime = [] { return QtFuture::makeReadyFuture(Results{}); };
}

void TestSettingsTrackingTab::cleanup()
{
    // The reverse of init(): an object goes before the ones it was given references to.
    delete m_breaks;
    delete m_preferences;
    delete m_reader;
    delete m_urls;
    delete m_notifications;
    delete m_setup;
}

// Builds a tab over the fixture, shows it and returns once the install section has its first
// answer, so that tests start from a settled switch. A test that needs the unanswered state has to
// build its tab itself, as opensWithoutWaitingForTheManager() does.
SettingsTrackingTab *TestSettingsTrackingTab::makeTab()
{
    TrackingTabServices services{m_setup->installer, m_changes, *m_reader, m_notices, *m_notifications, *m_breaks,
                                 *m_preferences, *m_urls,
                                 [this](int seconds, const std::optional<QString> &project) {
                                     m_prompts << std::pair{seconds, project.value_or(QStringLiteral("<none>"))};
                                 },
                                 [this] { return m_prime(); }};
    auto *tab = new SettingsTrackingTab(std::move(services));
    tab->resize(560, 468);
    // Shown here because isVisible() is false for every child of a window that is not on screen.
    tab->show();
    // Running out of time only warns and still returns the tab, so the failure is reported by the
    // test's own checks.
    if (!QTest::qWaitFor([tab] { return tab->installSection()->known(); }))
        qWarning("The tab never heard from the service manager");
    return tab;
}

void TestSettingsTrackingTab::enabledAgent()
{
    // Set before the tab exists, so that its very first answer is Enabled.
    m_setup->services.setStatus(kAgentUnit, ServiceStatus::Enabled);
    std::unique_ptr<SettingsTrackingTab> tab(makeTab());
    TrackingInstallSection *install = tab->installSection();
    QVERIFY(install->switchRow()->toggle()->isChecked());
    QCOMPARE(install->switchRow()->caption()->text(), "Hourloom is detecting your creative apps on its own.");
    QVERIFY(!install->errorText()->isVisible());
    // isHidden() looks only at the row's own flag, while isVisible() also depends on its parents.
    QVERIFY(install->approvalRow()->isHidden());
    QCOMPARE(tab->statusSection()->serviceLine()->text(), "systemctl says: loaded");
    QCOMPARE(tab->statusSection()->detail()->text(), "No heartbeat file on disk yet.");

    // Disabled behind the tab's back: coming on screen again reads it afresh.
    m_setup->services.setStatus(kAgentUnit, ServiceStatus::NotRegistered);
    tab->hide();
    tab->show();
    // The new answer comes after show() has returned, so the switch is waited for. The service
    // line is then compared without a further wait.
    QTRY_VERIFY(!install->switchRow()->toggle()->isChecked());
    QCOMPARE(tab->statusSection()->serviceLine()->text(), "systemctl says: not loaded");
}

// The manager's answers are held back here, so makeTab() would wait in vain; the tab is built by
// hand with its own reader and a prompt that does nothing.
void TestSettingsTrackingTab::opensWithoutWaitingForTheManager()
{
    m_setup->services.setStatus(kAgentUnit, ServiceStatus::Enabled);
    m_setup->services.holdAnswers = true;
    // The program's reader asks the manager too, for its status line, while the tracker never ran.
    CoreStatusReader reader(nullptr, &m_setup->installer);
    reader.refresh();
    TrackingTabServices services{m_setup->installer, m_changes, reader, m_notices, *m_notifications, *m_breaks,
                                 *m_preferences, *m_urls, [](int, const std::optional<QString> &) {},
                                 [this] { return m_prime(); }};
    // Counted after the reader's refresh, so that only a query made by opening the tab can change
    // the number.
    const int queriesBefore = m_setup->services.statusQueries();
    // Declared after the reader it refers to, and so destroyed before it.
    SettingsTrackingTab tab(std::move(services));
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    // On screen with the question still open: nothing asked while waiting, no click taken.
    QCOMPARE(m_setup->services.statusQueries(), queriesBefore);
    // At least one and not exactly one, since the reader and the install section can each have a
    // question out.
    QVERIFY(m_setup->services.heldRequests() >= 1);
    TrackingInstallSection *install = tab.installSection();
    QVERIFY(!install->known());
    QVERIFY(!install->switchRow()->toggle()->isEnabled());
    QCOMPARE(install->switchRow()->caption()->text(), TrackingTexts::checkingCaption);
    QVERIFY(install->approvalRow()->isHidden());
    // Without an answer the summary counts the tracker as not installed. Once the agent is known
    // to be loaded but has no heartbeat yet, the same line says that tracking is starting.
    QCOMPARE(tab.statusSection()->summary()->text(), "Tracker not installed");

    // Delivers the held answers within this call, which is why the checks below need no waiting.
    m_setup->services.answerHeld();
    QVERIFY(install->known());
    QVERIFY(install->switchRow()->toggle()->isEnabled());
    QVERIFY(install->switchRow()->toggle()->isChecked());
    QCOMPARE(install->switchRow()->caption()->text(), "Hourloom is detecting your creative apps on its own.");
    QCOMPARE(tab.statusSection()->serviceLine()->text(), "systemctl says: loaded");
    QCOMPARE(tab.statusSection()->summary()->text(), "Background tracking starting\u2026");
}

void TestSettingsTrackingTab::switchOnHeldForApproval()
{
    m_setup->services.registerOutcome = ServiceOutcome::needsApproval();
    // The status moves to RequiresApproval when the fake takes a call, not during set-up, so the
    // tab still opens with the approval row hidden.
    m_setup->services.onCall = [this](const QString &) {
        m_setup->services.setStatus(kAgentUnit, ServiceStatus::RequiresApproval);
    };
    std::unique_ptr<SettingsTrackingTab> tab(makeTab());
    TrackingInstallSection *install = tab->installSection();
    QVERIFY(install->approvalRow()->isHidden());
    // Attached once the tab has settled, so that it counts only what the click sends.
    QSignalSpy toggled(&m_notices, &PrefsNotifications::trackingToggled);
    install->switchRow()->toggle()->click();
    // The manager's answer is awaited without waiting: the switch says so and takes no click.
    QVERIFY(!install->switchRow()->toggle()->isEnabled());
    QCOMPARE(install->switchRow()->caption()->text(), TrackingTexts::checkingCaption);
    QTRY_VERIFY(install->switchRow()->toggle()->isEnabled());

    // An agent that awaits approval counts as off, although the registration did not fail: no
    // error is shown, and notification permission is still requested once.
    QVERIFY(!install->switchRow()->toggle()->isChecked());
    QCOMPARE(install->switchRow()->caption()->text(), "Turn on automatic time tracking.");
    QTRY_VERIFY(!install->approvalRow()->isHidden());
    QVERIFY(!install->errorText()->isVisible());
    QCOMPARE(m_notifications->authorizationRequests, 1);
    QCOMPARE(toggled.count(), 1);

    auto *open = install->approvalRow()->findChild<SymbolButton *>();
    QCOMPARE(open->text(), "Open Startup Applications");
    open->click();
    QCOMPARE(m_urls->opened.size(), 1);
    // The fake opener records the address instead of launching anything. Only the end of the path
    // is compared, since the folder above it depends on the environment.
    QVERIFY(m_urls->opened.first().isLocalFile());
    QVERIFY(m_urls->opened.first().toLocalFile().endsWith("/autostart"));
}

// Takes one tab through a failed switch-on, a refresh, a successful switch-on and a failed
// switch-off. The order matters, because each stage starts from the switch position and message
// the last one left.
void TestSettingsTrackingTab::switchFailures()
{
    m_setup->services.registerOutcome = ServiceOutcome::failed(3, QStringLiteral("Operation failed"));
    std::unique_ptr<SettingsTrackingTab> tab(makeTab());
    TrackingInstallSection *install = tab->installSection();
    ToggleSwitch *toggle = install->switchRow()->toggle();
    QSignalSpy toggled(&m_notices, &PrefsNotifications::trackingToggled);

    toggle->click();
    // The switch is disabled while a request is out, so its being enabled again marks the arrival
    // of the answer.
    QTRY_VERIFY(toggle->isEnabled());
    // The message is built from both parts of the outcome: failed(3, "Operation failed") gives
    // "(Operation failed, code 3)".
    const QString failure = "Couldn't register the background helper (Operation failed, code 3).";
    QCOMPARE(install->errorText()->text(), failure);
    QVERIFY(install->errorText()->isVisible());
    // Asks for the dark variant of the ink by name, so the result does not depend on the
    // appearance in force.
    QCOMPARE(install->errorText()->ink().dark(), QColor("#FF453A"));
    QVERIFY(!toggle->isChecked());
    // The signal carries the state that was reached, not the one that was wanted: false after a
    // failed switch-on, and true after the failed switch-off at the end.
    QCOMPARE(toggled.at(0).at(0).toBool(), false);

    // "Refresh" leaves the message; the next switch change clears it.
    auto buttons = install->findChildren<SymbolButton *>();
    auto refresh = std::find_if(buttons.begin(), buttons.end(), [](auto *b) { return b->text() == "Refresh"; });
    (*refresh)->click();
    // A refresh asks the manager as well, so it locks the switch just as a click does.
    QVERIFY(!toggle->isEnabled());
    QTRY_VERIFY(toggle->isEnabled());
    QCOMPARE(install->errorText()->text(), failure);
    m_setup->services.registerOutcome = ServiceOutcome::ok();
    toggle->click();
    QTRY_VERIFY(toggle->isEnabled());
    QVERIFY(toggle->isChecked());
    QVERIFY(!install->errorText()->isVisible());
    QCOMPARE(tab->statusSection()->serviceLine()->text(), "systemctl says: loaded");

    // Switching off fails: the switch stays on.
    m_setup->services.unregisterOutcome = ServiceOutcome::failed(1, QStringLiteral("Unit is busy"));
    toggle->click();
    QTRY_VERIFY(toggle->isEnabled());
    QVERIFY(toggle->isChecked());
    QCOMPARE(install->errorText()->text(), "Couldn't unregister the background helper (Unit is busy, code 1).");
    QCOMPARE(toggled.last().at(0).toBool(), true);
}

void TestSettingsTrackingTab::idleSettings()
{
    // The file has to be there before the tab opens, because the controls take their first values
    // from it.
    QVERIFY(m_setup->env.writeDataFile("idle_settings.json", R"({"enabled": true, "threshold_minutes": 17})"));
    const QByteArray before = idleFile();
    std::unique_ptr<SettingsTrackingTab> tab(makeTab());
    TrackingIdleSection *idle = tab->idleSection();
    QCOMPARE(idleFile(), before); // opening writes nothing
    // A threshold that is not on the list leaves the picker without a selection; it is not rounded
    // to a neighbour such as 15 or 20.
    QCOMPARE(idle->picker()->currentIndex(), -1); // 17 is no choice
    QVERIFY(idle->picker()->isEnabled());
    QCOMPARE(idle->picker()->itemText(11), "1 hour");

    idle->switchRow()->toggle()->click();
    // Compared as parsed JSON, so key order and spacing do not matter.
    const QJsonObject written = QJsonDocument::fromJson(idleFile()).object();
    // Switching off changes only the flag. The unlisted 17 survives, although the picker has no
    // entry it could have been read from.
    QCOMPARE(written, (QJsonObject{{"enabled", false}, {"threshold_minutes", 17}}));
    QVERIFY(QFile::exists(m_setup->env.dataDir() + "/.signals/idle_settings_changed"));
    QVERIFY(!idle->picker()->isEnabled());
    QCOMPARE(idle->picker()->currentIndex(), -1);

    idle->switchRow()->toggle()->click();
    idle->picker()->setCurrentIndex(11);
    // Setting the index from code is not a user's choice, so the signal that such a choice sends
    // is emitted by hand. Entry 11, "1 hour", is then saved as 60 minutes.
    Q_EMIT idle->picker()->activated(11);
    QCOMPARE(QJsonDocument::fromJson(idleFile()).object(), (QJsonObject{{"enabled", true}, {"threshold_minutes", 60}}));
    QCOMPARE(idle->picker()->currentText(), "1 hour");
}

void TestSettingsTrackingTab::idleSaveFailureRestoresControls()
{
    QVERIFY(m_setup->env.writeDataFile("idle_settings.json", R"({"enabled": true, "threshold_minutes": 20})"));
    std::unique_ptr<SettingsTrackingTab> tab(makeTab());
    TrackingIdleSection *idle = tab->idleSection();
    QVERIFY(idle->errorText()->isHidden());
    {
        // The fault lasts until the closing brace, so the later save in this test goes through.
        WriteFault fault(QStringLiteral("idle_settings"));
        idle->switchRow()->toggle()->click();
    }
    QVERIFY(!idle->errorText()->isHidden());
    QCOMPARE(idle->errorText()->text(), "Couldn't save idle_settings.json: the disk refused the write. Nothing was changed.");
    QVERIFY(idle->switchRow()->toggle()->isChecked()); // back to what the file holds
    QVERIFY(idle->picker()->isEnabled());
    // A successful save leaves this marker file, as idleSettings() checks. After a refused write
    // it must be absent, or it would announce a change that never happened.
    QVERIFY(!QFile::exists(m_setup->env.dataDir() + "/.signals/idle_settings_changed"));

    idle->switchRow()->toggle()->click(); // the next save works and clears the message
    QVERIFY(idle->errorText()->isHidden());
    // The switch had gone back to on, so this click turns it off, and the threshold of 20 is kept.
    QCOMPARE(idle->settings(), (IdleSettings{false, 20}));
}

void TestSettingsTrackingTab::breakSettings()
{
    // Put straight into the store, since the picker has no entry that could produce it.
    UserDefaults::open()->setValue(AppPreferences::kBreakIntervalKey, 50); // no such choice
    delete m_preferences;
    m_preferences = new AppPreferences;
    std::unique_ptr<SettingsTrackingTab> tab(makeTab());
    TrackingBreakSection *breaks = tab->breakSection();
    QCOMPARE(breaks->intervalPicker()->currentIndex(), -1);
    // This test sets no duration, so the default is what shows.
    QCOMPARE(breaks->durationPicker()->currentText(), "10 min");
    // Whole hours are worded as hours, but 90 minutes stays "90 min".
    QCOMPARE(breaks->intervalPicker()->itemText(6), "2 hours");
    QCOMPARE(breaks->intervalPicker()->itemText(5), "90 min");
    QCOMPARE(breaks->durationPicker()->itemText(0), "5 min");

    breaks->switchRow()->toggle()->click();
    // The preferences object and the store behind it are checked separately, because a change
    // could reach one without the other.
    QVERIFY(!m_preferences->breakRemindersEnabled());
    QVERIFY(!UserDefaults::open()->value(AppPreferences::kBreakRemindersEnabledKey).toBool());
    QVERIFY(!breaks->intervalPicker()->isEnabled());
    QVERIFY(!breaks->durationPicker()->isEnabled());
    QVERIFY(!breaks->testButton()->isEnabled());
    QCOMPARE(UserDefaults::open()->value(AppPreferences::kBreakIntervalKey).toInt(), 50); // not rewritten

    breaks->switchRow()->toggle()->click();
    // The picker's own index is still -1 here, so the section has to act on the index that comes
    // with the signal: 6 is "2 hours", saved as 120.
    Q_EMIT breaks->intervalPicker()->activated(6);
    QCOMPARE(m_preferences->breakIntervalMinutes(), 120);
    QCOMPARE(UserDefaults::open()->value(AppPreferences::kBreakIntervalKey).toInt(), 120);
}

void TestSettingsTrackingTab::consent()
{
    std::unique_ptr<SettingsTrackingTab> tab(makeTab());
    TrackingDetectionSection *detection = tab->detectionSection();
    detection->button()->click();
    // Even a future that is already finished is reported through the event loop, so the result is
    // waited for.
    QTRY_VERIFY(!detection->primingInProgress());
    QCOMPARE(detection->primingResult().value_or(QString()),
             "No supported apps are open. Open Logic, Final Cut, Photoshop, Illustrator, or InDesign, then try again.");
    QCOMPARE(detection->button()->text(), "Enable project-name detection");

    QPromise<Results> promise;
    // Captures the local promise by reference. init() installs a new default before the next test,
    // so the reference is not used after this function.
    m_prime = [&] { return promise.future(); };
    detection->button()->click();
    QVERIFY(detection->primingInProgress());
    // A new request clears the previous result at once, so an old answer is not shown beside
    // "Requesting…".
    QVERIFY(!detection->primingResult());
    QCOMPARE(detection->button()->text(), "Requesting…");
    QVERIFY(!detection->button()->isEnabled());
    promise.start();
    promise.addResult(Results{{"Photoshop", "com.adobe.photoshop", true}, {"Final Cut Pro", "com.apple.finalcut", false}});
    // The section's wait ends here and not when the result is added: its watcher reacts to the
    // finished future.
    promise.finish();
    QTRY_VERIFY(!detection->primingInProgress());
    QCOMPARE(*detection->primingResult(), "Allowed: Photoshop \u00B7 Not allowed: Final Cut Pro");
    QVERIFY(detection->button()->isEnabled());
}

void TestSettingsTrackingTab::consentOutlivedByTheTab()
{
    // Two tabs wait on the same answer; one is closed before it arrives. Both sections'
    // watchers hear of it in the order they asked, so once the survivor shows the answer
    // the closed tab's watcher has had its turn too, with nobody to take it (which the
    // sanitizer run would catch as a use after free).
    QPromise<Results> promise;
    int asked = 0;
    // Both calls return futures of the same promise, so a single finish() answers both tabs.
    m_prime = [&] {
        ++asked;
        return promise.future();
    };
    // A plain pointer, because this tab is deleted in the middle of the test.
    SettingsTrackingTab *closed = makeTab();
    closed->detectionSection()->button()->click();
    std::unique_ptr<SettingsTrackingTab> survivor(makeTab());
    survivor->detectionSection()->button()->click();
    QCOMPARE(asked, 2);
    // Becomes null when the closed tab deletes its sections, which proves that the section died
    // while its request was still out.
    QPointer<TrackingDetectionSection> gone(closed->detectionSection());
    QVERIFY(gone->primingInProgress());
    delete closed;
    QVERIFY(gone.isNull());

    promise.start();
    promise.addResult(Results{{"Photoshop", "com.adobe.photoshop", true}});
    promise.finish();
    QTRY_VERIFY(!survivor->detectionSection()->primingInProgress());
    QVERIFY(survivor->detectionSection()->primingResult().has_value());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the watchers, for the leak check
    QCOMPARE(asked, 2);
}

void TestSettingsTrackingTab::previewPrompt()
{
    std::unique_ptr<SettingsTrackingTab> tab(makeTab());
    auto buttons = tab->idleSection()->findChildren<SymbolButton *>();
    QCOMPARE(buttons.size(), 1);
    // No heartbeat has been written yet, so the prompt falls back to "Preview project".
    buttons.first()->click();
    QVERIFY(m_setup->tracker.heartbeat(kNow, "Final Cut Pro", "P"));
    // The reader has to be refreshed before it knows the new heartbeat; the second press then
    // names its project, "P". Both prompts use 300 seconds.
    m_reader->refresh();
    buttons.first()->click();
    QCOMPARE(m_prompts, (QList<std::pair<int, QString>>{{300, "Preview project"}, {300, "P"}}));
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the tab, top and bottom, light and dark.
void TestSettingsTrackingTab::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    // This status brings up the approval row, so the pictures include it.
    m_setup->services.setStatus(kAgentUnit, ServiceStatus::RequiresApproval);
    QVERIFY(m_setup->tracker.heartbeat(kNow - 300, "Final Cut Pro", "Brand film"));
    m_reader->refresh();
    std::unique_ptr<SettingsTrackingTab> tab(makeTab());
    tab->resize(560, 468);
    QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
    Screenshots::inBothAppearances([&](const QString &scheme) {
        // The previous pass ended at the bottom, so each appearance first scrolls back to the top.
        tab->verticalScrollBar()->setValue(0);
        Screenshots::save(tab.get(), QStringLiteral("settings-tracking-top"), scheme);
        tab->verticalScrollBar()->setValue(tab->verticalScrollBar()->maximum());
        Screenshots::save(tab.get(), QStringLiteral("settings-tracking-bottom"), scheme);
    });
}

// Widgets need the QApplication that this macro creates. The moc output is included below because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestSettingsTrackingTab)
#include "tst_settings_tracking_tab.moc"
