/*
 * Drives the dashboard view and its parts as real widgets and compares what they display and send.
 * Tests of the whole view go through DashboardFixture: the view is shown, settle() lets queued
 * work finish, and results are read from widgets, call counters or the list of sent messages.
 * Tests of a single part, such as the next steps card or the tracking strip, build that widget
 * alone over a bus or a status reader. Each slot makes its own objects, so one test's figures and
 * widgets do not reach the next.
 */
#include "DashboardFixture.h"
#include "support-ui/Screenshots.h"

#include "dashboard/DashboardMainRow.h"
#include "dashboard/NextStepsRows.h"
#include "dashboard/PeriodPicker.h"
#include "dashboard/SummaryFigure.h"
#include "dashboard/TimeByProjectList.h"
#include "dashboard/TrackingStrip.h"
#include "dashboard/YourTimeView.h"
#include "kit/BrandLabel.h"
#include "kit/OneLineLabel.h"
#include "kit/LinkButton.h"
#include "style/AppAppearance.h"
#include "support/RealisticDataFolder.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestDashboardView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void figuresFromTheSnapshot();
    void projectRowsTakeNewFiguresInPlace();
    void greetingOnDisplay();
    void eachVisitStartsOver();
    void samePeriodChosenAgain();
    void groupingChangeAsksForTheCardOnly();
    void projectRowsSendTabThenInspect();
    void nextStepsRows_data();
    void nextStepsRows();
    void nextStepsKeepTheKeyboard();
    void nextStepsActions();
    void mainRowFollowsItsWidth();
    void strip_data();
    void strip();
    void stripTicksOnlyWhileShown();
    void screenshots();
};

namespace {

// Collects the text of each T below root at any depth. isVisibleTo asks whether a widget would
// show if root did, so this also works on a card that was never shown, and hidden labels are left
// out.
template<typename T> QStringList texts(const QWidget *root)
{
    QStringList out;
    for (const T *w : root->findChildren<T *>())
        if (w->isVisibleTo(root))
            out.append(w->text());
    return out;
}

// The rows' titles are one-line labels, their details wrapped ones.
QStringList labelTexts(const QWidget *root)
{
    // The texts come grouped by label type and not in screen order, so callers look for a line and
    // do not rely on its index.
    return texts<BrandLabel>(root) + texts<OneLineLabel>(root);
}

} // namespace

void TestDashboardView::figuresFromTheSnapshot()
{
    DashboardFixture f;
    // 59 seconds in total shows as 0h 00m but still as tracked time. The second value is a share
    // of the total: 1 of 59 is 1.69%, cut to 1%. The third is the figure 2 and the fourth its
    // session count.
    f.figures.summary = DashboardSummary{59, 1, 2, 1};
    auto view = f.makeView();
    view->show();
    f.settle();
    QCOMPARE(f.fullCalls, 1);
    QCOMPARE(view->figure(0)->value(), u"0h 00m"_s);
    QCOMPARE(view->figure(0)->subtitle(), u"this period"_s);
    QCOMPARE(view->figure(1)->subtitle(), u"1% of total"_s);
    QCOMPARE(view->figure(2)->value(), u"2"_s);
    QCOMPARE(view->figure(2)->subtitle(), u"1 session"_s);
    QCOMPARE(view->figure(0)->accessibleName(), u"Time tracked, 0h 00m, this period"_s);

    f.figures.summary = DashboardSummary{};
    f.logs.figures().clear(); // new figures come only from new inputs
    f.data->refresh();
    f.settle();
    QCOMPARE(view->figure(0)->subtitle(), u"no sessions yet"_s);
    QCOMPARE(view->figure(1)->subtitle(), u"0% of total"_s);
    QCOMPARE(view->figure(2)->subtitle(), std::nullopt);
    QVERIFY(texts<LinkButton>(view->nextSteps()).isEmpty());
    QVERIFY(labelTexts(view->nextSteps()).contains(u"You're all caught up."_s));
}

// The title is a plain Dashboard until the view is shown, then a greeting made from the set clock
// and the name in the preferences file.
void TestDashboardView::greetingOnDisplay()
{
    DashboardFixture f;
    f.setup.clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    f.setup.env.writeDataFile(u"invoice_prefs.json"_s, R"({"your_name": "  Ana Maria  "})");
    auto view = f.makeView();
    QCOMPARE(view->title(), u"Dashboard"_s);
    view->show();
    QCOMPARE(view->title(), u"Good morning, Ana."_s);

    f.setup.env.writeDataFile(u"invoice_prefs.json"_s, R"({"your_name": ""})");
    // The posted notice makes the view take the new name at once: the title is compared before the
    // event loop runs.
    f.prefs.postPrefsChanged();
    QCOMPARE(view->title(), u"Good morning, friend."_s);
    f.settle();
    QCOMPARE(f.fullCalls, 1); // a new name recomputes nothing
}

// The model outlives its views, so a grouping chosen in one visit can remain in the snapshot after
// the view is destroyed. A new view must bring both itself and the model back to apps.
void TestDashboardView::eachVisitStartsOver()
{
    DashboardFixture f;
    {
        auto view = f.makeView();
        view->show();
        f.settle();
        view->setGrouping(TimeGrouping::projects);
        f.settle();
        QCOMPARE(f.data->snapshot().yourTime.grouping, TimeGrouping::projects);
    }
    // Counting restarts here, so the refresh and the new view's own request must together cost one
    // full computation.
    f.fullCalls = 0;
    // The window refreshes its model as it switches tabs, in the same turn.
    f.data->refresh();
    auto again = f.makeView();
    again->show();
    f.settle();
    QCOMPARE(again->grouping(), TimeGrouping::apps);
    QCOMPARE(f.fullCalls, 1);
    QCOMPARE(f.data->snapshot().yourTime.grouping, TimeGrouping::apps);
}

void TestDashboardView::samePeriodChosenAgain()
{
    DashboardFixture f;
    auto view = f.makeView();
    view->show();
    f.settle();
    f.fullCalls = 0;
    auto *picker = view->findChild<PeriodPicker *>();
    QCOMPARE(picker->text(), u"This Week"_s);
    const QList<QAction *> items = picker->menu()->actions();
    QCOMPARE(items.size(), 5);
    // Created after the first load has settled, so it counts just the results applied from here
    // on.
    QSignalSpy applied(f.data.get(), &DashboardData::fullApplied);
    items[1]->trigger(); // "This Week" again: refreshed, from the figures kept for the same inputs
    f.settle();
    QCOMPARE(applied.size(), 1);
    QCOMPARE(f.fullCalls, 0);
    items[3]->trigger();
    f.settle();
    QCOMPARE(f.fullCalls, 1);
    QCOMPARE(picker->text(), u"This Year"_s);
    QCOMPARE(picker->accessibleName(), u"This Year"_s);
}

void TestDashboardView::groupingChangeAsksForTheCardOnly()
{
    DashboardFixture f;
    // 7200 seconds is 2h 00m. The engine's figure drops to 1 before the grouping changes, so a
    // full computation would turn the display into 0h 00m, while a card request leaves the earlier
    // figures standing.
    f.figures.summary.total = 7200;
    auto view = f.makeView();
    view->show();
    f.settle();
    f.figures.summary.total = 1; // the log changed meanwhile
    view->setGrouping(TimeGrouping::projects);
    f.settle();
    QCOMPARE(f.fullCalls, 1);
    QCOMPARE(f.cardCalls, 1);
    QCOMPARE(view->figure(0)->value(), u"2h 00m"_s);
}

void TestDashboardView::projectRowsSendTabThenInspect()
{
    DashboardFixture f;
    // 360000 / 3600 gives the 100 hours in the accessible name. As the largest entry it fills its
    // row, and the unassigned one with 0 seconds gets the minimum bar.
    f.figures.projects.entities = {DashboardFixture::project(u"p1"_s, u"Brand Film"_s, 360000),
                                   DashboardFixture::project(u"·unassigned·"_s, u"Unassigned"_s, 0, false)};
    auto view = f.makeView();
    view->resize(1100, 900);
    view->show();
    f.settle();
    const QList<ProjectTimeRow *> rows = view->projectList()->rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0]->accessibleName(), u"Brand Film, 100h 00m"_s);
    QCOMPARE(rows[0]->barWidth(), rows[0]->width());
    QCOMPARE(rows[1]->barWidth(), ProjectTimeRow::kMinimumBar);

    // The order is part of the check: the projects tab is asked for before the project to inspect
    // in it.
    rows[0]->click();
    f.settle();
    QCOMPARE(f.sent, (QStringList{u"tab:projects"_s, u"inspect:p1"_s}));
    f.sent.clear();
    // An unassigned entry has no project to inspect, so it sends the tab message alone.
    rows[1]->click();
    f.settle();
    QCOMPARE(f.sent, QStringList{u"tab:projects"_s});
    f.sent.clear();
    view->projectList()->findChild<LinkButton *>()->click();
    f.settle();
    QCOMPARE(f.sent, QStringList{u"tab:projects"_s});
}

// A tracked minute arriving while a row has the keyboard: the rows stay, the focused
// one keeps it, and each shows (and opens) what came.
void TestDashboardView::projectRowsTakeNewFiguresInPlace()
{
    DashboardFixture f;
    TimeByProjectList list(f.tabs, f.inspect);
    list.setEntities({DashboardFixture::project(u"p1"_s, u"Brand Film"_s, 3600),
                      DashboardFixture::project(u"p2"_s, u"Podcast"_s, 1800),
                      DashboardFixture::project(u"p3"_s, u"Stills"_s, 600)});
    list.resize(400, 300);
    list.show();
    list.activateWindow();
    // hasFocus() is true only within the active window, so the focus checks must wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&list));
    const QList<ProjectTimeRow *> before = list.rows();
    before[1]->setFocus();
    QVERIFY(before[1]->hasFocus());

    // p1 and p2 swap places and p3 goes. Rows are matched by position and not by id: the focused
    // second row is the same widget, but now shows p1.
    list.setEntities({DashboardFixture::project(u"p2"_s, u"Podcast"_s, 7200),
                      DashboardFixture::project(u"p1"_s, u"Brand Film"_s, 3600)});
    const QList<ProjectTimeRow *> after = list.rows();
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0], before[0]);
    QCOMPARE(after[1], before[1]);
    QVERIFY(after[1]->hasFocus());
    QCOMPARE(after[0]->accessibleName(), u"Podcast, 2h 00m"_s);
    QCOMPARE(after[1]->accessibleName(), u"Brand Film, 1h 00m"_s);

    // The first row was built for p1; its click must send the id it holds now, p2.
    after[0]->click();
    f.settle();
    QCOMPARE(f.sent, (QStringList{u"tab:projects"_s, u"inspect:p2"_s}));

    after[1]->setFocus();
    // The focused row is the one removed, so the keyboard passes to the last row left.
    list.setEntities({DashboardFixture::project(u"p2"_s, u"Podcast"_s, 7200)});
    QCOMPARE(list.rows(), QList<ProjectTimeRow *>{before[0]});
    QVERIFY(before[0]->hasFocus());
}

void TestDashboardView::nextStepsRows_data()
{
    QTest::addColumn<int>("unpaid");
    QTest::addColumn<int>("invoiceRows");
    QTest::addColumn<QString>("more");
    // Three invoices get a row; the other 5 - 3 = 2 are summed up in one line.
    QTest::newRow("five") << 5 << 3 << u"+ 2 more outstanding"_s;
    QTest::newRow("exactly three") << 3 << 3 << QString();
    QTest::newRow("two") << 2 << 2 << QString();
}

void TestDashboardView::nextStepsRows()
{
    QFETCH(int, unpaid);
    QFETCH(int, invoiceRows);
    QFETCH(QString, more);
    TabSwitchBus tabs;
    NextStepsRows card(tabs);
    NextSteps steps;
    // Numbering starts at 0, so the three possible rows are Client 0 to Client 2 and Client 3 must
    // not appear. Without totals the titles end in unpaid with no amount.
    for (int i = 0; i < unpaid; ++i) {
        InvoiceRecord invoice;
        invoice.client_name = u"Client %1"_s.arg(i);
        steps.unpaidInvoices.append(invoice);
    }
    card.setSteps(steps);
    const QStringList lines = labelTexts(&card);
    QCOMPARE(texts<LinkButton>(&card), QStringList(invoiceRows, u"View invoice"_s));
    QCOMPARE(lines.contains(u"Client 2 · unpaid"_s), invoiceRows >= 3);
    QVERIFY(!lines.contains(u"Client 3 · unpaid"_s));
    // With more empty this also demands that no visible label is blank.
    QCOMPARE(lines.contains(more), !more.isEmpty());
    QCOMPARE(std::count_if(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith(u"+ "_s); }),
             more.isEmpty() ? 0 : 1);
}

// A new unassigned session arriving while an action has the keyboard: the action in
// the same place keeps it, or the last one when fewer are left.
void TestDashboardView::nextStepsKeepTheKeyboard()
{
    TabSwitchBus tabs;
    NextStepsRows card(tabs);
    NextSteps steps;
    steps.unassignedCount = 1;
    // One action for the unassigned sessions and one per invoice make three; index 1 is the first
    // invoice's.
    steps.unpaidInvoices = {InvoiceRecord{}, InvoiceRecord{}};
    card.setSteps(steps);
    card.show();
    card.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&card));
    card.findChildren<LinkButton *>().at(1)->setFocus();
    QVERIFY(card.findChildren<LinkButton *>().at(1)->hasFocus());

    steps.unassignedCount = 2;
    card.setSteps(steps);
    // Buttons are looked up again after each setSteps, since the test relies on their places and
    // not on the same objects surviving.
    QList<LinkButton *> actions = card.findChildren<LinkButton *>();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(QApplication::focusWidget(), actions.at(1));

    actions.at(2)->setFocus();
    // Three actions shrink to one, so index 2 no longer exists and focus falls back to index 0.
    steps.unpaidInvoices.clear();
    card.setSteps(steps);
    actions = card.findChildren<LinkButton *>();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(QApplication::focusWidget(), actions.at(0));
}

void TestDashboardView::nextStepsActions()
{
    DashboardFixture f;
    NextStepsRows card(f.tabs);
    NextSteps steps;
    steps.unassignedCount = 1;
    steps.unpaidInvoices = {InvoiceRecord{}};
    card.setSteps(steps);
    QVERIFY(labelTexts(&card).contains(u"1 unassigned session"_s));
    QVERIFY(labelTexts(&card).contains(u"Invoice · unpaid"_s));
    const QList<LinkButton *> actions = card.findChildren<LinkButton *>();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->accessibleName(), u"Organize"_s);
    actions[0]->click();
    actions[1]->click();
    f.settle();
    QCOMPARE(f.sent, (QStringList{u"tab:projects"_s, u"tab:invoices"_s}));
}

void TestDashboardView::mainRowFollowsItsWidth()
{
    auto *cardWidget = new QWidget;
    auto *listWidget = new QWidget;
    DashboardMainRow row(cardWidget, listWidget);
    QWidget &card = *cardWidget;
    QWidget &list = *listWidget;
    // 900 is the narrowest wide layout, where the list sits beside the card at a width of 300. One
    // less puts it below the card across the full 899.
    row.resize(900, 400);
    row.show();
    QVERIFY(row.wide());
    // Polled, because the layout may give out sizes on a later turn of the event loop.
    QTRY_COMPARE(list.width(), 300);
    QCOMPARE(list.y(), card.y());
    row.resize(899, 400);
    QVERIFY(!row.wide());
    QTRY_VERIFY(list.y() > card.y());
    QCOMPARE(list.width(), 899);
    row.resize(900, 400);
    QVERIFY(row.wide());
}

void TestDashboardView::strip_data()
{
    QTest::addColumn<QJsonObject>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("elapsed");
    using namespace TrackerStatus;
    // Places the session start relative to kNow, so a negative argument means a start in the
    // future.
    const auto started = [](double secondsAgo) {
        return with(tracking(u"Premiere Pro"_s, u"Promo"_s), u"session_start"_s, kNow - secondsAgo);
    };
    QTest::newRow("59 s") << started(59) << u"Tracking Promo · Premiere Pro"_s << QString() << u"59s"_s;
    QTest::newRow("60 s") << started(60) << u"Tracking Promo · Premiere Pro"_s << QString() << u"1m"_s;
    QTest::newRow("3600 s") << started(3600) << u"Tracking Promo · Premiere Pro"_s << QString() << u"1h 00m"_s;
    // 3905 s is 1 h, 5 min and 5 s; seconds disappear once a minute is reached.
    QTest::newRow("3905 s") << started(3905) << u"Tracking Promo · Premiere Pro"_s << QString() << u"1h 05m"_s;
    // A start ahead of the clock is held at zero instead of counting negative.
    QTest::newRow("future start") << started(-500) << u"Tracking Promo · Premiere Pro"_s << QString() << u"0s"_s;
    QTest::newRow("no start") << tracking(u"Blender"_s, u"Reel"_s) << u"Tracking Reel · Blender"_s << QString() << QString();
    QTest::newRow("Unknown project") << tracking(u"Blender"_s, u"Unknown"_s) << u"Tracking Detecting project… · Blender"_s
                                     << QString() << QString();
    QTest::newRow("empty project") << tracking(u"Blender"_s, u""_s) << u"Tracking Detecting project… · Blender"_s
                                   << QString() << QString();
    QTest::newRow("idle wins over paused")
        << with(with(tracking(u"Blender"_s, u"Reel"_s), u"idle"_s, true), u"paused"_s, true)
        << u"Tracking Reel · Blender"_s << u"idle"_s << QString();
    QTest::newRow("paused") << with(tracking(u"Blender"_s, u"Reel"_s), u"paused"_s, true) << u"Tracking Reel · Blender"_s
                            << u"paused"_s << QString();
    // The status is 600 seconds old, which counts as offline even though it still names a running
    // program.
    QTest::newRow("offline") << QJsonObject{{"timestamp", kNow - 600}, {"running_nle", "Blender"}}
                             << u"Tracker offline"_s << QString() << QString();
}

void TestDashboardView::strip()
{
    QFETCH(QJsonObject, status);
    QFETCH(QString, label);
    QFETCH(QString, tag);
    QFETCH(QString, elapsed);
    TrackerStatus::Setup setup;
    CoreStatusReader reader;
    QVERIFY(setup.tracker.writeStatus(status));
    reader.refresh();
    TrackingStrip strip(reader);
    QCOMPARE(strip.labelText(), label);
    QCOMPARE(strip.tagText(), tag);
    QCOMPARE(strip.elapsedText(), elapsed);
    QVERIFY(strip.accessibleName().startsWith(label));
}

void TestDashboardView::stripTicksOnlyWhileShown()
{
    using namespace TrackerStatus;
    Setup setup;
    CoreStatusReader reader;
    // Shown first without any session, then given one that is 10 seconds old: the strip follows
    // the reader's refresh by itself, and hiding or showing it stops and restarts the ticking.
    TrackingStrip strip(reader);
    strip.show();
    QVERIFY(!strip.ticking()); // nothing to count
    QVERIFY(setup.tracker.writeStatus(with(tracking(u"Blender"_s, u"Reel"_s), u"session_start"_s, kNow - 10)));
    reader.refresh();
    QVERIFY(strip.ticking());
    strip.hide();
    QVERIFY(!strip.ticking());
    strip.show();
    QVERIFY(strip.ticking());
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the screen over a realistic folder, light and
// dark, at the window's first size and at its minimum.
void TestDashboardView::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    using namespace TrackerStatus;
    Setup setup;
    const QDateTime now = QDateTime(QDate(2024, 12, 12), QTime(15, 20));
    setup.clock.set(now);
    QVERIFY(RealisticDataFolder::write(setup.env, now.date()));
    // The timestamp is moved to the set clock too, so the status is fresh on that date; a start
    // 3905 seconds earlier matches the 1h 05m case above.
    QVERIFY(setup.tracker.writeStatus(with(with(tracking(u"Premiere Pro"_s, u"Acme Brand Film"_s), u"timestamp"_s,
                                                now.toSecsSinceEpoch()),
                                           u"session_start"_s, now.toSecsSinceEpoch() - 3905)));
    CoreStatusReader reader;
    reader.refresh();
    TabSwitchBus tabs;
    ProjectInspectBus inspect;
    PrefsNotifications prefs;
    AppPreferences preferences;
    FakeMotionPreferences motion;
    FakeSceneActivity scene;
    FakeUrlOpener urls;
    SessionLogService logs(nullptr);
    DashboardData data(logs, Period::month, reader);
    for (const QSize size : Screenshots::paneSizes()) {
        Screenshots::inBothAppearances([&](const QString &scheme) {
            // A new view per size and appearance shares one model. It takes the Linux monotonic
            // clock in place of the fake one, so time really passes during the waits below.
            DashboardView view(data, reader, DashboardServices{tabs, inspect, prefs, preferences, MonotonicClock::linuxBackend(), motion, scene, urls});
            view.resize(size);
            view.show();
            // Figures may take several turns to arrive, and the pictures and the selection below
            // need them.
            QTRY_VERIFY(data.snapshot().summary.total > 0);
            DashboardFixture::settle();
            // Every view of the card, the last with an entity selected and its companion card.
            for (const YourTimeMode mode : YourTimeModeInfo::allCases) {
                view.card()->pickMode(mode);
                if (mode == YourTimeMode::orbs)
                    view.card()->select(data.snapshot().yourTime.entities.value(0).id);
                QTest::qWait(400);
                // Size and mode are part of the name, which keeps the images of one run apart; a
                // 900 by 600 pane gives dashboard-900x600- followed by the mode.
                Screenshots::save(&view,
                                  u"dashboard-%1x%2-%3"_s.arg(size.width()).arg(size.height())
                                      .arg(YourTimeModeInfo::rawValue(mode)),
                                  scheme);
            }
        });
    }
}

QTEST_MAIN(TestDashboardView)
#include "tst_dashboard_view.moc"
