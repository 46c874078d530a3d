/*
 * Sends requests to a DashboardData and checks which of them reach the engine, what ends up in
 * snapshot() and which signals are emitted. A request is only noted at first; a later turn of the
 * event loop runs the engine and applies its figures, so most tests make requests, call
 * serveRequests() and then compare. InPlaceLogs lets that one turn be enough. The last test uses a
 * real SessionLogService with workers instead, and holds the first recompute open while a newer
 * request comes in. Engines and clocks are declared before the DashboardData that depends on them,
 * so they outlive it.
 */
#include "models/DashboardData.h"
#include "support/InPlaceLogs.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <QTest>

namespace {

// An engine that answers from counters, so every answer differs from the last and
// tests can tell which call produced what they see.
struct CountingEngine
{
    int fullCalls = 0;
    int cardCalls = 0;
    // Filled by full calls only, in call order, as is periods below; card calls leave no trace but
    // their count.
    QList<TimeGrouping> fullGroupings;
    QList<Period> periods;

    // Static, so that the stale-result test can build figures with its own call number and no
    // CountingEngine object.
    static TimeAggregate aggregate(Period period, TimeGrouping grouping, qint64 total)
    {
        TimeAggregate a;
        a.period = period;
        a.grouping = grouping;
        a.total = total;
        TimeEntity e;
        // The id shows which grouping an aggregate was made for, so a card filled from the wrong
        // one is noticed.
        e.id = grouping == TimeGrouping::apps ? QStringLiteral("app:ps") : QStringLiteral("p1");
        e.seconds = total;
        a.entities = {e};
        return a;
    }

    DashboardEngine engine()
    {
        DashboardEngine e;
        // The lambdas capture this, so the CountingEngine must stay alive and in place as long as
        // the DashboardData that holds the copied engine.
        e.full = [this](const DashboardInput &input) {
            const Period period = input.period;
            const TimeGrouping grouping = input.grouping;
            ++fullCalls;
            fullGroupings.append(grouping);
            periods.append(period);
            TimeAggregator::DashboardFigures f;
            // Different factors keep the parts apart: the second call gives 200 for the summary,
            // 20 for projects and 40 for apps.
            f.summary.total = 100 * fullCalls;
            f.projects = aggregate(period, TimeGrouping::projects, 10 * fullCalls);
            // Under the projects grouping apps stays unfilled, so the card has to take its figures
            // from f.projects.
            if (grouping == TimeGrouping::apps)
                f.apps = aggregate(period, TimeGrouping::apps, 20 * fullCalls);
            f.nextSteps.unassignedCount = fullCalls;
            return f;
        };
        e.cardOnly = [this](const DashboardInput &input) {
            ++cardCalls;
            // Card totals begin at 1001, well away from the multiples of 10 that the few full
            // calls produce.
            return aggregate(input.period, input.grouping, 1000 + cardCalls);
        };
        return e;
    }
};

// One pass of the event loop, which serves what is waiting. It suffices only where the work is
// done in place; tests that may have to wait for a recompute use QTRY_ macros on busy() instead.
void serveRequests()
{
    QCoreApplication::processEvents();
}

} // namespace

class TestDashboardData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsUnrefreshed();
    void everyRefreshNotifies();
    void settingPeriod();
    void fullRequestFillsEverything_data();
    void fullRequestFillsEverything();
    void cardRequestKeepsTheRest();
    void cardFoldsIntoWaitingFull();
    void sameFiguresNotifyNothing();
    void realEngineReadsTheLog();
    void staleResultIsNeverApplied_data();
    void staleResultIsNeverApplied();
};

void TestDashboardData::startsUnrefreshed()
{
    TestEnvironment env;
    InPlaceLogs logs;
    NoLiveSession live;
    // The clock is not handed to DashboardData, yet it sets the time that lastRefresh() reports,
    // so it has to exist before refresh() is called.
    FakeClock clock(QDateTime::fromString(QStringLiteral("2024-03-05T10:00:00Z"), Qt::ISODate));
    DashboardData data(logs, Period::month, live);
    QCOMPARE(data.period(), Period::month);
    QCOMPARE(data.lastRefresh(), DashboardData::distantPast());
    QCOMPARE(DashboardData::distantPast().date(), QDate(1, 1, 1));
    QCOMPARE(data.snapshot(), DashboardSnapshot{});
    // apps is the grouping at the start; realEngineReadsTheLog relies on it, since refresh() names
    // none.
    QCOMPARE(data.snapshot().yourTime.grouping, TimeGrouping::apps);
    data.refresh();
    // No turn of the event loop lies between: refresh() sets its stamp at once, while the figures
    // follow later.
    QCOMPARE(data.lastRefresh().toMSecsSinceEpoch(), clock.ms());
}

void TestDashboardData::everyRefreshNotifies()
{
    TestEnvironment env;
    InPlaceLogs logs;
    NoLiveSession live;
    FakeClock clock(1'700'000'000'000);
    DashboardData data(logs, Period::all, live);
    // The usual guard against setting an equal value would lose one of these signals, as the first
    // two refreshes carry the same stamp.
    QSignalSpy stamps(&data, &DashboardData::lastRefreshChanged);
    data.refresh();
    data.refresh(); // same millisecond: the dashboard still recomputes
    clock.advanceMs(300);
    data.refresh();
    QCOMPARE(stamps.size(), 3);
    QCOMPARE(data.lastRefresh().toMSecsSinceEpoch(), clock.ms());
}

void TestDashboardData::settingPeriod()
{
    TestEnvironment env;
    InPlaceLogs logs; // calls counted turn by turn
    NoLiveSession live;
    CountingEngine engine;
    FakeClock clock(1'700'000'000'000);
    DashboardData data(logs, Period::week, live, engine.engine());
    QSignalSpy periods(&data, &DashboardData::periodChanged);
    QSignalSpy stamps(&data, &DashboardData::lastRefreshChanged);

    // Choosing the period that is already set is no period change, but it still counts as a
    // refresh and recomputes.
    data.setPeriod(Period::week);
    QCOMPARE(periods.size(), 0);
    QCOMPARE(stamps.size(), 1);
    QCOMPARE(data.lastRefresh().toMSecsSinceEpoch(), clock.ms());
    serveRequests();
    QCOMPARE(engine.fullCalls, 1);

    clock.advanceMs(1000);
    data.setPeriod(Period::year);
    QCOMPARE(periods.size(), 1);
    QCOMPARE(periods.at(0).at(0).value<Period>(), Period::year);
    QCOMPARE(stamps.size(), 2);
    QCOMPARE(data.lastRefresh().toMSecsSinceEpoch(), clock.ms());
    serveRequests();
    QCOMPARE(engine.fullCalls, 2); // a new period is one recompute, not one per signal
    QCOMPARE(engine.periods.last(), Period::year);
}

void TestDashboardData::fullRequestFillsEverything_data()
{
    QTest::addColumn<TimeGrouping>("grouping");
    QTest::addColumn<qint64>("cardTotal");
    // On the first full call apps get 20 * 1 and projects 10 * 1, so the card's total tells which
    // aggregate it was taken from.
    QTest::newRow("apps") << TimeGrouping::apps << qint64(20);
    QTest::newRow("projects") << TimeGrouping::projects << qint64(10);
}

void TestDashboardData::fullRequestFillsEverything()
{
    TestEnvironment env;
    InPlaceLogs logs;
    QFETCH(TimeGrouping, grouping);
    QFETCH(qint64, cardTotal);
    NoLiveSession live;
    CountingEngine engine;
    DashboardData data(logs, Period::month, live, engine.engine());
    QSignalSpy changed(&data, &DashboardData::changed);
    QSignalSpy fulls(&data, &DashboardData::fullApplied);

    data.requestFull(grouping);
    QCOMPARE(changed.size(), 0); // served on a later turn
    serveRequests();
    QCOMPARE(engine.fullCalls, 1);
    QCOMPARE(engine.cardCalls, 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(fulls.size(), 1);
    const DashboardSnapshot &s = data.snapshot();
    QCOMPARE(s.summary.total, 100);
    // The project list comes from f.projects whatever the card's grouping, so both cases expect
    // p1.
    QCOMPARE(s.projectEntities.first().id, QStringLiteral("p1"));
    QCOMPARE(s.yourTime.grouping, grouping);
    QCOMPARE(s.yourTime.total, cardTotal);
    QCOMPARE(s.yourTime.period, Period::month);
    QCOMPARE(s.nextSteps.unassignedCount, 1);
}

void TestDashboardData::cardRequestKeepsTheRest()
{
    TestEnvironment env;
    InPlaceLogs logs;
    NoLiveSession live;
    CountingEngine engine;
    DashboardData data(logs, Period::week, live, engine.engine());
    QSignalSpy fulls(&data, &DashboardData::fullApplied);
    data.requestFull(TimeGrouping::apps);
    serveRequests();
    // A copy, so that the comparison below is with the figures from before the card request.
    const DashboardSnapshot before = data.snapshot();

    data.requestCard(TimeGrouping::projects);
    serveRequests();
    QCOMPARE(engine.fullCalls, 1);
    QCOMPARE(engine.cardCalls, 1);
    QCOMPARE(fulls.size(), 1); // a card result is no full result
    const DashboardSnapshot &s = data.snapshot();
    // A second full call would have brought 200 instead of 100 here, so equality means the old
    // figures were kept.
    QCOMPARE(s.summary, before.summary);
    QCOMPARE(s.projectEntities, before.projectEntities);
    QCOMPARE(s.nextSteps, before.nextSteps);
    QCOMPARE(s.yourTime.grouping, TimeGrouping::projects);
    QCOMPARE(s.yourTime.total, 1001);

    // The next refresh keeps the visit's grouping.
    data.refresh();
    serveRequests();
    QCOMPARE(engine.fullGroupings.last(), TimeGrouping::projects);
}

void TestDashboardData::cardFoldsIntoWaitingFull()
{
    TestEnvironment env;
    InPlaceLogs logs;
    NoLiveSession live;
    CountingEngine engine;
    DashboardData data(logs, Period::today, live, engine.engine());
    QSignalSpy changed(&data, &DashboardData::changed);
    // This full request is still waiting when the three card requests arrive in the same turn.
    // They only change the grouping it will use and the last one wins, so one recompute for
    // projects serves them all.
    data.refresh();
    data.requestCard(TimeGrouping::projects);
    data.requestCard(TimeGrouping::apps);
    data.requestCard(TimeGrouping::projects);
    serveRequests();
    QCOMPARE(engine.fullCalls, 1);
    QCOMPARE(engine.cardCalls, 0);
    QCOMPARE(engine.fullGroupings, QList<TimeGrouping>{TimeGrouping::projects});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(data.snapshot().yourTime.grouping, TimeGrouping::projects);
    QCOMPARE(data.snapshot().yourTime.entities.first().id, QStringLiteral("p1"));
}

void TestDashboardData::sameFiguresNotifyNothing()
{
    TestEnvironment env;
    InPlaceLogs logs;
    NoLiveSession live;
    DashboardEngine fixed;
    // Only full is set, as this test makes no card request. It answers the same figures each time.
    fixed.full = [](const DashboardInput &) {
        TimeAggregator::DashboardFigures f;
        f.summary.total = 59;
        f.apps = TimeAggregate{TimeGrouping::apps, Period::week, {}, 59, {}};
        return f;
    };
    DashboardData data(logs, Period::week, live, fixed);
    QSignalSpy changed(&data, &DashboardData::changed);
    QSignalSpy fulls(&data, &DashboardData::fullApplied);
    data.refresh();
    serveRequests();
    data.refresh();
    serveRequests();
    // Both results were applied, hence two fullApplied signals, but the second equals the first
    // and changed stays at one.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(fulls.size(), 2);
}

void TestDashboardData::realEngineReadsTheLog()
{
    TestEnvironment env;
    InPlaceLogs logs;
    NoLiveSession live;
    // Local noon, because the log holds a plain date: Period::today has to be 2024-03-05 in
    // whatever time zone the test runs.
    FakeClock clock(QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    env.writeDataFile(QStringLiteral("sessions.json"),
                      R"({"sessions":[{"project":"Poster","app":"Photoshop","date":"2024-03-05","duration":3725}]})");
    DashboardData data(logs, Period::today, live);
    data.refresh();
    QTRY_VERIFY(!data.busy());
    QCOMPARE(data.snapshot().summary.total, 3725);
    QCOMPARE(data.snapshot().yourTime.grouping, TimeGrouping::apps);
    QCOMPARE(data.snapshot().yourTime.entities.size(), 1);
    QVERIFY(data.snapshot().yourTime.entities.first().isApp);
    QCOMPARE(data.snapshot().projectEntities.size(), 1);
    // No projects file was written, so Poster's time belongs to no project.
    QVERIFY(data.snapshot().projectEntities.first().isUnassigned);
}

void TestDashboardData::staleResultIsNeverApplied_data()
{
    QTest::addColumn<bool>("newPeriod"); // else the card's grouping changes meanwhile
    QTest::newRow("period chosen meanwhile") << true;
    QTest::newRow("grouping changed meanwhile") << false;
}

// The first recompute is slow and a newer request comes while it runs: its figures
// never reach the snapshot, and the newer ones do, computed off the UI thread.
void TestDashboardData::staleResultIsNeverApplied()
{
    QFETCH(bool, newPeriod);
    TestEnvironment env;
    NoLiveSession live;
    // Starts at zero, so the first recompute blocks in acquire() until the test releases it. This
    // and the variables below are captured by reference and used on a worker, so they are declared
    // before logs and data and outlive both.
    QSemaphore firstMayEnd;
    std::atomic<int> calls = 0;
    std::atomic<bool> onUiThread = false;
    QThread *const ui = QThread::currentThread();
    DashboardEngine slowFirst;
    slowFirst.full = [&](const DashboardInput &input) {
        const Period period = input.period;
        const TimeGrouping grouping = input.grouping;
        // Once true it stays true, so a later call on a worker cannot hide an earlier one on the
        // UI thread.
        onUiThread = onUiThread || QThread::currentThread() == ui;
        // The call number also becomes the total, which is how the test knows whose figures it
        // sees. Only call 1 waits; call 2 must be able to finish.
        const int call = ++calls;
        if (call == 1)
            firstMayEnd.acquire();
        TimeAggregator::DashboardFigures f;
        f.summary.total = call;
        f.projects = CountingEngine::aggregate(period, TimeGrouping::projects, call);
        if (grouping == TimeGrouping::apps)
            f.apps = CountingEngine::aggregate(period, grouping, call);
        return f;
    };
    SessionLogService logs(nullptr); // on its workers
    DashboardData data(logs, Period::week, live, slowFirst);
    QList<DashboardSnapshot> seen;
    // Each snapshot is kept, not just the last, so a stale one that was soon replaced would still
    // be found.
    connect(&data, &DashboardData::changed, this, [&] { seen.append(data.snapshot()); });

    data.requestFull(TimeGrouping::apps);
    // The first recompute must already be inside the engine. Any earlier, the newer request would
    // fold into the waiting one and there would be a single call.
    QTRY_COMPARE(calls.load(), 1);
    if (newPeriod)
        data.setPeriod(Period::month);
    else
        data.requestCard(TimeGrouping::projects);
    // Keeps the event loop running for a moment, so that figures applied too early would show in
    // the next check.
    QTest::qWait(20);
    QCOMPARE(data.snapshot(), DashboardSnapshot{}); // the last figures stay meanwhile
    firstMayEnd.release();
    QTRY_VERIFY(!data.busy());

    // The engine has no cardOnly, so the card request too has to lead to a second full call once
    // the first result is dropped.
    QCOMPARE(calls.load(), 2);
    QVERIFY(!onUiThread);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().summary.total, 2);
    // A new period keeps the apps grouping, and a new grouping keeps the week: only what was asked
    // for differs.
    QCOMPARE(seen.first().yourTime.period, newPeriod ? Period::month : Period::week);
    QCOMPARE(seen.first().yourTime.grouping, newPeriod ? TimeGrouping::apps : TimeGrouping::projects);
}

QTEST_GUILESS_MAIN(TestDashboardData)
#include "tst_dashboard_data.moc"
