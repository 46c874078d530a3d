/*
 * Drives the main window through tab changes, stored state, queued tab requests and file changes,
 * and checks what it shows, what it writes and when it refreshes. Most tests lay out data files
 * first, build a ContentView over a context and then read the sidebar, the pane and the dashboard
 * data, which have to agree. Tests on the process-wide context share its tab request queue, so the
 * queue is emptied before each test. State is written in the background, so reading it back waits
 * for pending writes.
 */
#include "data/StateStore.h"
#include "shell/AppContext.h"
#include "shell/ContentView.h"
#include "shell/MainPane.h"
#include "shell/Sidebar.h"
#include "shell/SidebarRow.h"
#include "kit/TabSwitchBus.h"
#include "dashboard/DashboardView.h"
#include "archive/ArchiveView.h"
#include "invoicing/InvoicePreviewPane.h"
#include "invoicing/InvoicesView.h"
#include "models/ArchiveData.h"
#include "models/InvoicesData.h"
#include "models/DashboardData.h"
#include "support/FakeClock.h"
#include "support/FakeTrackerNotifier.h"
#include "support/FakeUserServices.h"
#include "platform/UserDefaults.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreStatusReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString kState = QStringLiteral("hourloom_state.json");

// The questions a first opening asks, already answered: most checks are about
// something else.
void answerFirstRunQuestions()
{
    auto defaults = UserDefaults::open();
    defaults->setValue(QStringLiteral("v2_welcome_seen"), true);
    defaults->setValue(QStringLiteral("v2_migration_decided"), true);
}

QJsonObject stateFile(const TestEnvironment &env)
{
    // A chosen tab or period is saved in the background; reading without this wait could return
    // the previous contents. A missing or malformed file gives an empty object.
    StateStore::waitForWrites();
    return QJsonDocument::fromJson(env.readDataFile(kState)).object();
}

// Builds a ledger with the given number of unpaid invoices plus one paid invoice of the same date,
// so a count that ignored the status would be one too high. For 3 it holds INV-0, INV-1, INV-2 and
// PAID, and the expected count is 3.
QByteArray overdueLedger(int overdue)
{
    QJsonArray entries;
    for (int i = 0; i < overdue; ++i)
        entries.append(QJsonObject{{"id", QStringLiteral("INV-%1").arg(i)},
                                   {"issue_date", "March 5, 2025"}, {"status", "unpaid"}});
    entries.append(QJsonObject{{"id", "PAID"}, {"issue_date", "March 5, 2025"}, {"status", "paid"}});
    return QJsonDocument(entries).toJson();
}

// The process-wide context outlives each test, so a request nobody took would reach the next
// test's window. A listener that does nothing takes what is pending during one round of events,
// and is removed before the sink it is tied to goes out of scope.
void drainTabRequests()
{
    QObject sink;
    AppContext::process().tabs.listen(&sink, [](AppTab) {});
    QCoreApplication::processEvents();
    AppContext::process().tabs.stopListening(&sink);
}
}

class TestContentView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before every test function and again before every data row.
    void init() { drainTabRequests(); }

    void initialTab_data();
    void initialTab();
    void choosingATabRemembersItOnce();
    void switchingBackRecreatesDashboardAndKeepsPeriod();
    void periodChangeWritesOnlyThePeriod();
    void tabChangeRecountsBeforeWriting();
    void overdueDotFollowsLedger_data();
    void overdueDotFollowsLedger();
    void requestsSentBeforeListeningAreCarriedOut();
    void requestsSwitchAfterReopening();
    void dataChangesRefreshOnlyWhileShown();
    void dashboardSeesTheLiveSessionOfItsOwnBatch();
    void revisitStartsFreshWithoutDerivingAgain();
};

void TestContentView::initialTab_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<AppTab>("tab");
    QTest::newRow("Invoices") << QByteArray(R"({"tab": "Invoices"})") << AppTab::invoices;
    QTest::newRow("Archive with other keys") << QByteArray(R"({"tab": "Archive", "v2_period": "week"})")
                                             << AppTab::archive;
    // The stored name has to match exactly, so a difference in case falls back to the Dashboard.
    QTest::newRow("lower case") << QByteArray(R"({"tab": "invoices"})") << AppTab::dashboard;
    // A well-formed name that is not accepted as a starting tab, unlike the type and syntax errors
    // below.
    QTest::newRow("Settings") << QByteArray(R"({"tab": "Settings"})") << AppTab::dashboard;
    QTest::newRow("number") << QByteArray(R"({"tab": 42})") << AppTab::dashboard;
    // Valid JSON, but the top level is not an object, so there is no key to look up.
    QTest::newRow("array") << QByteArray(R"(["Invoices"])") << AppTab::dashboard;
    // The closing brace is missing, so the whole text fails to parse although the tab's name is
    // readable in it.
    QTest::newRow("malformed") << QByteArray(R"({"tab": "Invoices")") << AppTab::dashboard;
    QTest::newRow("no file") << QByteArray() << AppTab::dashboard;
}

void TestContentView::initialTab()
{
    QFETCH(QByteArray, file);
    QFETCH(AppTab, tab);
    TestEnvironment env;
    answerFirstRunQuestions();
    if (!file.isEmpty())
        env.writeDataFile(kState, file);
    ContentView view(AppContext::process());
    QCOMPARE(view.selected(), tab);
    QCOMPARE(view.sidebar()->selected(), tab);
    QCOMPARE(view.mainPane()->selected(), tab);
    // In the row without a file both sides are empty, so creating a state file with any content
    // would fail here as well.
    QCOMPARE(env.readDataFile(kState), file); // building the window writes nothing
}

void TestContentView::choosingATabRemembersItOnce()
{
    TestEnvironment env;
    answerFirstRunQuestions();
    // There is no tab yet, and one key the window has no use for. Both existing entries must come
    // through the write, which shows that it merges into the file and does not replace it.
    env.writeDataFile(kState, R"({"v2_period": "week", "extra": [1, 2]})");
    ContentView view(AppContext::process());
    QSignalSpy changed(&view, &ContentView::selectedChanged);

    QTest::mouseClick(view.sidebar()->row(AppTab::finance), Qt::LeftButton);
    QCOMPARE(view.selected(), AppTab::finance);
    QCOMPARE(changed.size(), 1);
    const QJsonObject state = stateFile(env);
    QCOMPARE(state.value("tab").toString(), QStringLiteral("Finance"));
    QCOMPARE(state.value("v2_period").toString(), QStringLiteral("week"));
    QCOMPARE(state.value("extra").toArray(), QJsonArray({1, 2}));

    // The tab on display: nothing is refreshed or written.
    QFile::remove(env.dataFile(kState));
    const QDateTime stamp = view.dashboardData().lastRefresh();
    // Chooses the current tab in both ways, by click and by setter, since each could bypass the
    // check for an unchanged value.
    QTest::mouseClick(view.sidebar()->row(AppTab::finance), Qt::LeftButton);
    view.setSelected(AppTab::finance);
    QVERIFY(!QFile::exists(env.dataFile(kState)));
    QCOMPARE(view.dashboardData().lastRefresh(), stamp);
    QCOMPARE(changed.size(), 1);
}

void TestContentView::switchingBackRecreatesDashboardAndKeepsPeriod()
{
    TestEnvironment env;
    answerFirstRunQuestions();
    ContentView view(AppContext::process());
    // The QPointer turns null when the widget is destroyed, which lets the test see that leaving
    // the tab deletes the screen and does not just hide it.
    QPointer<QWidget> first = view.mainPane()->screen();
    QVERIFY(qobject_cast<DashboardView *>(first));
    view.dashboardData().setPeriod(Period::month);

    view.setSelected(AppTab::insights);
    // Checked with no event processing in between: the old screen is gone by the time
    // setSelected() returns. Don't keep a plain pointer to a screen across a tab change.
    QVERIFY(first.isNull());
    QCOMPARE(view.mainPane()->screen()->metaObject()->className(), "InsightsView");

    view.setSelected(AppTab::dashboard);
    auto *second = qobject_cast<DashboardView *>(view.mainPane()->screen());
    QVERIFY(second);
    // The screen is new but its data object is the one the window holds, which is why the period
    // set earlier is still there.
    QCOMPARE(&second->data(), &view.dashboardData());
    QCOMPARE(view.dashboardData().period(), Period::month);
}

void TestContentView::periodChangeWritesOnlyThePeriod()
{
    TestEnvironment env;
    answerFirstRunQuestions();
    env.writeDataFile(kState, R"({"tab": "Dashboard", "v2_period": "year"})");
    ContentView view(AppContext::process());
    QCOMPARE(view.dashboardData().period(), Period::year);
    view.dashboardData().setPeriod(Period::today);
    // Compares the whole object, so an extra key or a changed tab fails just as a wrong period
    // does.
    QCOMPARE(stateFile(env), QJsonObject({{"tab", "Dashboard"}, {"v2_period", "today"}}));
    QCOMPARE(view.selected(), AppTab::dashboard);
}

void TestContentView::tabChangeRecountsBeforeWriting()
{
    TestEnvironment env;
    answerFirstRunQuestions();
    // March 5 is 88 days before this date, so the unpaid invoices count as overdue whatever day
    // the test runs.
    FakeClock clock(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    ContentView view(AppContext::process());
    QCOMPARE(view.overdueCount(), 0);
    // The ledger appears only after the window has counted zero, so a count of 3 inside the slot
    // below means the recount came before the signal.
    env.writeDataFile(QStringLiteral("invoices.json"), overdueLedger(3));

    QDateTime stampAtWrite;
    // No real count is negative, so a slot that never ran can't pass for a result.
    int countAtWrite = -1;
    // The state file's write is the last step: by then both are already up to date.
    QFile::remove(env.dataFile(kState));
    // The connection is direct, so the slot runs inside setSelected() and captures both values at
    // the moment of the signal. Reading them afterwards could not prove the order.
    connect(&view, &ContentView::selectedChanged, this, [&] {
        stampAtWrite = view.dashboardData().lastRefresh();
        countAtWrite = view.overdueCount();
    });
    const QDateTime before = view.dashboardData().lastRefresh();
    view.setSelected(AppTab::projects);
    QVERIFY(stampAtWrite > before);
    QCOMPARE(countAtWrite, 3);
    StateStore::waitForWrites();
    QVERIFY(QFile::exists(env.dataFile(kState)));
}

void TestContentView::overdueDotFollowsLedger_data()
{
    QTest::addColumn<int>("overdue");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("twelve") << 12;
}

void TestContentView::overdueDotFollowsLedger()
{
    QFETCH(int, overdue);
    TestEnvironment env;
    answerFirstRunQuestions();
    FakeClock clock(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    env.writeDataFile(QStringLiteral("invoices.json"), overdueLedger(overdue));
    ContentView view(AppContext::process());
    view.show();
    // Counted once the window has painted, off the launch's path.
    QTRY_COMPARE(view.overdueCount(), overdue);
    // Goes through every tab, because the dot belongs to the Invoices row alone and must be absent
    // there too when nothing is overdue.
    for (AppTab tab : AppTabInfo::allCases)
        QCOMPARE(view.sidebar()->row(tab)->showsDot(), overdue > 0 && tab == AppTab::invoices);
}

void TestContentView::requestsSentBeforeListeningAreCarriedOut()
{
    TestEnvironment env;
    answerFirstRunQuestions();
    // Two requests wait in the queue. They are delivered in order, so the last one decides where
    // the window ends up.
    AppContext::process().tabs.send(AppTab::projects);
    AppContext::process().tabs.send(AppTab::invoices);
    ContentView view(AppContext::process());
    QCoreApplication::processEvents();
    QCOMPARE(view.selected(), AppTab::dashboard); // not listening before it is shown

    QSignalSpy changed(&view, &ContentView::selectedChanged);
    view.show();
    QTRY_COMPARE(view.selected(), AppTab::invoices);
    // Dashboard to Projects, then Projects to Invoices: both requests are carried out, and the
    // earlier one is not merged into the later.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(stateFile(env).value("tab").toString(), QStringLiteral("Invoices"));
}

void TestContentView::requestsSwitchAfterReopening()
{
    TestEnvironment env;
    answerFirstRunQuestions();
    ContentView view(AppContext::process());
    view.show();
    view.hide();
    // Sent while the window is hidden: it stays in the queue until the next show().
    AppContext::process().tabs.send(AppTab::archive);
    QCoreApplication::processEvents();
    QCOMPARE(view.selected(), AppTab::dashboard);
    view.show();
    QTRY_COMPARE(view.selected(), AppTab::archive);

    // A request for the tab on display changes nothing.
    QSignalSpy changed(&view, &ContentView::selectedChanged);
    AppContext::process().tabs.send(AppTab::archive);
    // Waits until the request has been taken. Without this, a count of zero signals could just
    // mean that it had not arrived yet.
    QTRY_COMPARE(AppContext::process().tabs.pendingCount(), 0);
    QCOMPARE(changed.size(), 0);
}

void TestContentView::dataChangesRefreshOnlyWhileShown()
{
    TestEnvironment env;
    answerFirstRunQuestions();
    // One fixed moment serves as the clock and as the status file's timestamp, so the status has
    // no age when it is read.
    const QDateTime now(QDate(2025, 6, 1), QTime(9, 0));
    FakeClock clock(now);
    FakeTrackerNotifier notifier;
    FakeUserServices services;
    // A context of the test's own, declared after the clock and the fakes: they exist when it is
    // built and are destroyed after it.
    AppContext context;
    CoreStatusReader &reader = context.status;
    ContentView view(context);
    QSignalSpy refreshed(&view.dashboardData(), &DashboardData::lastRefreshChanged);
    // Subscribed after the view: it hears each batch once the view has had its turn.
    int batches = 0;
    QObject probe;
    context.dataChanges.subscribe(&probe, [&batches] { ++batches; });
    view.show();
    QCOMPARE(refreshed.size(), 1); // the start-up refresh

    // One change: the period model, the overdue count and the tracker status, all re-read.
    const QJsonObject status{{"timestamp", now.toMSecsSinceEpoch() / 1000.0}, {"running_nle", "Premiere Pro"}};
    env.writeDataFile(QStringLiteral(".core_status.json"), QJsonDocument(status).toJson());
    env.writeDataFile(QStringLiteral("invoices.json"), overdueLedger(2));
    QTRY_COMPARE(view.overdueCount(), 2);
    // A lower bound, because the two files may be reported in one batch or in several.
    QVERIFY(refreshed.size() >= 2);
    QTRY_COMPARE(reader.state().kind, CoreStatusState::Kind::Tracking);

    view.hide();
    // Notes the refresh count with the window hidden. The ledger then grows to 5 while the window
    // must keep showing 2, so a refresh would show in either number.
    const int seen = refreshed.size();
    const int before = batches;
    env.writeDataFile(QStringLiteral("invoices.json"), overdueLedger(5));
    // Any batch delivered from now on finds the new ledger on disk; a refresh would show it.
    QTRY_VERIFY(batches > before);
    QCOMPARE(refreshed.size(), seen);
    QCOMPARE(view.overdueCount(), 2);

    view.show(); // reopening refreshes everything at once
    // Compared without waiting: show() has to bring the count up to date before it returns.
    QCOMPARE(view.overdueCount(), 5);
}

// The status file that announces a session and the dashboard's recompute for that
// change batch meet in the same batch: the shell reads the status first.
void TestContentView::dashboardSeesTheLiveSessionOfItsOwnBatch()
{
    TestEnvironment env;
    answerFirstRunQuestions();
    const QDateTime now(QDate(2025, 6, 1), QTime(9, 0));
    FakeClock clock(now);
    FakeTrackerNotifier notifier;
    FakeUserServices services;
    AppContext context;
    ContentView view(context);
    // Records the live project as it stands at each refresh, with a dash for none. The expected
    // sequence is a dash from the first show, then the project's name.
    QStringList liveAtEachRefresh;
    connect(&view.dashboardData(), &DashboardData::lastRefreshChanged, this,
            [&] { liveAtEachRefresh << context.status.liveProject().value_or(QStringLiteral("-")); });
    view.show();
    QCOMPARE(liveAtEachRefresh, QStringList{"-"});

    const QJsonObject status{{"timestamp", now.toMSecsSinceEpoch() / 1000.0},
                             {"running_nle", "Premiere Pro"},
                             {"current_project", "Brand film"}};
    env.writeDataFile(QStringLiteral(".core_status.json"), QJsonDocument(status).toJson());
    // Exactly two refreshes. If the dashboard recomputed before the status was read, the second
    // entry would be a dash again, even if a later refresh put it right.
    QTRY_COMPARE(liveAtEachRefresh.size(), 2);
    QCOMPARE(liveAtEachRefresh.last(), QStringLiteral("Brand film"));
}

// A tab left and chosen again shows a fresh screen (filter, selection and search at
// their defaults) whose figures were waiting: nothing is derived from the log again.
void TestContentView::revisitStartsFreshWithoutDerivingAgain()
{
    TestEnvironment env;
    answerFirstRunQuestions();
    env.writeDataFile(u"sessions.json"_s, R"({"sessions": [{"project": "Reel", "date": "2025-03-04", "duration": 60},
                                                           {"project": "Cut", "date": "2025-03-05", "duration": 60}]})");
    env.writeDataFile(u"invoices.json"_s, overdueLedger(2));
    AppContext &context = AppContext::process();
    ContentView view(context);
    view.show();

    view.setSelected(AppTab::invoices);
    auto *invoices = qobject_cast<InvoicesView *>(view.mainPane()->screen());
    // The selection is made after the screen appears, so the test waits for it before noting which
    // invoice is the default.
    QTRY_VERIFY(invoices->data().selectedKey().has_value());
    const std::optional<QString> firstSelected = invoices->data().selectedKey();
    // Kept for its address only, to check later that the same preview object comes back.
    const PdfPreview *pdf = invoices->preview()->pdfPreview();
    invoices->data().setFilter(InvoicesData::Filter::paid);

    view.setSelected(AppTab::archive);
    auto *archive = qobject_cast<ArchiveView *>(view.mainPane()->screen());
    QTRY_COMPARE(archive->data().groups().size(), 2);
    // Search and selection are both moved off their defaults. Cut is the newer session and the
    // default selection, so Reel can't be mistaken for a reset.
    archive->data().setSearch(u"Reel"_s);
    archive->data().setSelectedKey(u"Reel"_s);
    // The Dashboard's first figures too: a derivation still under way when it is
    // visited again would rightly be asked for again.
    QTRY_VERIFY(!context.sessionLog.busy() && !archive->data().busy() && !view.dashboardData().busy());
    // The baseline is taken once everything is idle; a derivation still running would otherwise be
    // counted against the visits that follow.
    const int derived = context.sessionLog.derivations();

    // Passes through the Dashboard twice and ends on Archive, so each of the three screens is
    // built again at least once.
    for (const AppTab tab : {AppTab::dashboard, AppTab::invoices, AppTab::dashboard, AppTab::archive}) {
        view.setSelected(tab);
        QCoreApplication::processEvents();
    }
    // Fetched again because the earlier pointer belongs to a screen that the tab changes have
    // replaced. The same goes for the invoices pointer below.
    archive = qobject_cast<ArchiveView *>(view.mainPane()->screen());
    QCOMPARE(archive->data().search(), QString());
    QCOMPARE(archive->data().selectedKey(), std::optional(u"Cut"_s)); // newest first
    QCOMPARE(archive->data().groups().size(), 2); // on the screen's first turn
    view.setSelected(AppTab::invoices);
    invoices = qobject_cast<InvoicesView *>(view.mainPane()->screen());
    QCOMPARE(invoices->data().filter(), InvoicesData::Filter::all);
    QCOMPARE(invoices->preview()->pdfPreview(), pdf); // lent again, not built again
    QTRY_COMPARE(invoices->data().selectedKey(), firstSelected);
    // Leaves time for a late derivation to show up before the count is compared.
    QTest::qWait(50);
    QCOMPARE(context.sessionLog.derivations(), derived);
}

QTEST_MAIN(TestContentView)
#include "tst_content_view.moc"
