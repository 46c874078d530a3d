/*
 * Checks how logged work sessions, planned projects, pinned assignments and a running session turn
 * into totals, entities and chart columns. A test writes JSON through a Fixture, then calls the
 * aggregator with a fixed clock and a LiveSession and compares exact figures. Two ways of counting
 * run side by side: summary() adds whole rows, while aggregate() adds units, in which a bundle is
 * replaced by its segments. The Fixture has to exist before anything is loaded, because the stores
 * and the aggregator are handed no folder and rely on the environment it sets up. State kept for
 * reuse between calls is dropped before each test.
 */
#include "engine/AppBadge.h"
#include "data/PlannedProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "engine/TimeAggregator.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TimeAggregator;

namespace {

class FakeLive final : public LiveSession
{
public:
    // A set project is what makes the session live: without one, the overrides report neither time
    // nor app, whatever the other two fields hold.
    std::optional<QString> project;
    std::optional<QString> app;
    qint64 elapsed = 0;

    std::optional<QString> liveProject() const override { return project; }
    qint64 liveElapsedSeconds(const QDateTime &) const override { return project ? elapsed : 0; }
    std::optional<QString> shortNLE() const override { return project ? app : std::nullopt; }
};

// Stands for no session running, so that results come from the files alone.
const NoLiveSession kIdle;

// Sunday 15 December 2024, noon, local time.
QDateTime now() { return QDateTime(QDate(2024, 12, 15), QTime(12, 0)); }

// Builds one log entry. A null string leaves its key out altogether, which is how tests get
// undated or nameless rows; an empty but non-null string is still written.
QJsonObject row(const QString &date, const QString &project, const QString &app, qint64 seconds)
{
    QJsonObject o{{"duration", seconds}};
    if (!date.isNull())
        o.insert("date", date);
    if (!project.isNull())
        o.insert("project", project);
    if (!app.isNull())
        o.insert("app", app);
    return o;
}

// A segment carries no date of its own; the unit made from it takes the date of the bundle around
// it.
QJsonObject segment(const QString &project, const QString &app, qint64 seconds)
{
    QJsonObject o = row(QString(), project, app, seconds);
    return o;
}

// A row that also holds segments. Its own seconds need not match their sum, and the app is fixed
// to Premiere Pro, which shows up in units only when the segment list is empty.
QJsonObject bundle(const QString &date, const QString &project, qint64 seconds, const QJsonArray &segments)
{
    QJsonObject o = row(date, project, u"Premiere Pro"_s, seconds);
    o.insert("major", true);
    o.insert("segments", segments);
    return o;
}

// Replaces the generated id with a known one, so that a test can pin sessions to it and look for
// it in the results.
PlannedProject planned(const QString &id, const QString &name)
{
    PlannedProject p = PlannedProject::makeNew();
    p.id = id;
    p.name = name;
    return p;
}

// A data folder with a log, planned projects and corrections that pin sessions.
struct Fixture
{
    // Must live as long as the test reads data: projects() and pin() go through static stores that
    // receive no path from here.
    TestEnvironment env;

    void log(const QList<QJsonObject> &rows) const
    {
        QJsonArray array;
        for (const QJsonObject &r : rows)
            array.append(r);
        // Writes the complete file each time, so a second call replaces the earlier log instead of
        // adding to it.
        env.writeDataFile(u"sessions.json"_s, QJsonDocument(QJsonObject{{"sessions", array}}).toJson());
    }
    // A failed QVERIFY returns from this helper only; the test is marked as failed but its
    // remaining lines still run.
    void projects(const QList<PlannedProject> &list) const { QVERIFY(PlannedProjectsStore::saveAll(list)); }
    // Each session name pinned to its project id.
    void pin(const QHash<QString, QString> &sessionToProject) const
    {
        // Corrections are keyed by matchKey() of the session name, not by the name as written.
        ProjectAssignment::Corrections c;
        for (auto it = sessionToProject.cbegin(); it != sessionToProject.cend(); ++it)
            c.insert(ProjectAssignment::matchKey(it.key()), it.value());
        QVERIFY(SessionAssignmentStore::saveAll(c));
    }
};

// Returns a pointer into the aggregate, valid only while that aggregate lives unchanged, or null
// when no entity has the id. Do not pass a temporary.
const TimeEntity *entity(const TimeAggregate &a, const QString &id)
{
    for (const TimeEntity &e : a.entities)
        if (e.id == id)
            return &e;
    return nullptr;
}

QStringList labels(const TimeAggregate &a)
{
    QStringList list;
    for (const TimeBucket &b : a.buckets)
        list.append(b.label);
    return list;
}

} // namespace

// Qt Test runs the private slots as test functions in the order declared. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per table row.
class TestTimeAggregator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so nothing
    // reused from one log can colour the result of the next.
    void init() { TimeAggregator::forgetReuse(); }

    void unitsFromRowsSegmentsAndLive();
    void liveUnitNeedsOneSecond();
    void brokenFilesCountAsEmptyEachOnItsOwn();
    void laterPlannedIdWins();
    void changedLogIsReadAgain();
    void sessionFiguresCountRowsNotSegments();

    void bundleCountsWholeInSummaryAndBySegmentsInTime();
    void summaryScopesRowsByPeriod_data();
    void summaryScopesRowsByPeriod();
    void summaryCountsProjectsAndLiveSession();
    void nextStepsUnpaidAndUnassigned();

    void appEntitiesMergeWrittenForms();
    void writtenFormThatCatchesUpTakesTheName();
    void pseudoAppsFormOther();
    void appDisplayAndInitials_data();
    void appDisplayAndInitials();
    void nothingOfZeroOrNegativeSeconds();
    void hugeDurationsCapTheirSums_data();
    void hugeDurationsCapTheirSums();

    void projectEntitiesAndUnassigned();
    void dedupedInitialsAndTieOrder();
    void sliceColourFollowsProjectLead();

    void bucketPlans_data();
    void bucketPlans();
    void allTimeMonthlyOrYearly_data();
    void allTimeMonthlyOrYearly();
    void bucketsHoldDatedUnitsOnly();
    void farPastStopsAtFiveHundredColumns();
    void emptyPeriod();
};

// Fixes the order and content of units: log order first, the live session last. The segment
// without a project gets no name rather than inheriting "Bundle", and the bundle with an empty
// segment list counts as a plain row of 50 seconds.
void TestTimeAggregator::unitsFromRowsSegmentsAndLive()
{
    Fixture f;
    f.log({row(u"2024-12-01"_s, u"Reel"_s, u"Photoshop"_s, 60),
           bundle(u"2024-12-02"_s, u"Bundle"_s, 900,
                  {segment(u"A"_s, u"Blender"_s, 100), segment(QString(), u"Audition"_s, 200)}),
           bundle(u"2024-12-03"_s, u"Empty"_s, 50, {})});
    FakeLive live;
    live.project = u"Live"_s;
    live.app = u"AE"_s;
    live.elapsed = 30;
    const QList<Unit> units = Context::load(now(), live).units();
    const QList<Unit> expected{
        {u"Photoshop"_s, u"Reel"_s, u"2024-12-01"_s, 60},  {u"Blender"_s, u"A"_s, u"2024-12-02"_s, 100},
        {u"Audition"_s, std::nullopt, u"2024-12-02"_s, 200}, {u"Premiere Pro"_s, u"Empty"_s, u"2024-12-03"_s, 50},
        {u"AE"_s, u"Live"_s, u"2024-12-15"_s, 30}};
    QCOMPARE(units, expected);
}

void TestTimeAggregator::liveUnitNeedsOneSecond()
{
    Fixture f;
    FakeLive live;
    live.project = u"Live"_s;
    live.app = u"PS"_s;
    // A live project with zero elapsed seconds adds no unit; one second is the threshold.
    QVERIFY(Context::load(now(), live).units().isEmpty());
    live.elapsed = 1;
    QCOMPARE(Context::load(now(), live).units().size(), 1);
    // The figures are total, billable, projects worked and session count: one second, nothing
    // billed, and the live session as one project and one session.
    QCOMPARE(summary(Period::today, now(), live), (DashboardSummary{1, 0, 1, 1}));
}

void TestTimeAggregator::brokenFilesCountAsEmptyEachOnItsOwn()
{
    Fixture f;
    f.projects({planned(u"P1"_s, u"Promo"_s)});
    f.pin({{u"Reel"_s, u"P1"_s}});
    // A duration given as text makes the log count as empty, so the total is 0 and not 60. The
    // planned project in its own file is unaffected.
    f.env.writeDataFile(u"sessions.json"_s, R"({"sessions":[{"project":"Reel","duration":"60"}]})");
    QCOMPARE(aggregate(Period::all, TimeGrouping::projects, now(), kIdle).total, 0);
    QCOMPARE(Context::load(now(), kIdle).planned().size(), 1);

    f.log({row(u"2024-12-01"_s, u"Reel"_s, u"Photoshop"_s, 60)});
    // Now the other way round: the log is good, the assignments are cut short and the planned
    // projects are an object instead of a list. Both count as empty, so Reel loses its pin and
    // becomes unassigned, yet its 60 seconds remain in the summary.
    f.env.writeDataFile(u"v2_session_assignments.json"_s, "[1,2");
    f.env.writeDataFile(u"v2_planned_projects.json"_s, "{}");
    const Context c = Context::load(now(), kIdle);
    QVERIFY(c.planned().isEmpty());
    QCOMPARE(c.unassignedNames(), QSet<QString>{u"Reel"_s});
    QCOMPARE(summary(Period::all, now(), kIdle).total, 60);
}

void TestTimeAggregator::laterPlannedIdWins()
{
    Fixture f;
    // Two planned projects share an id. The lookup keeps one entry per id, and the later one in
    // the file replaces the earlier.
    f.projects({planned(u"P1"_s, u"First"_s), planned(u"P1"_s, u"Second"_s)});
    QCOMPARE(Context::load(now(), kIdle).planned().value(u"P1"_s).name, u"Second"_s);
}

void TestTimeAggregator::changedLogIsReadAgain()
{
    Fixture f;
    f.log({row(u"2024-12-01"_s, u"Reel"_s, u"Photoshop"_s, 60)});
    QCOMPARE(summary(Period::all, now(), kIdle).total, 60);
    // Same length, same second: only the bytes tell the files apart.
    f.log({row(u"2024-12-01"_s, u"Reel"_s, u"Photoshop"_s, 70)});
    QCOMPARE(summary(Period::all, now(), kIdle).total, 70);
    // Growing, shrinking and removing the file must each be noticed as well: 70 + 5 gives 75, a
    // shorter log gives 9, and a missing file counts as an empty log.
    f.log({row(u"2024-12-01"_s, u"Reel"_s, u"Photoshop"_s, 70), row(u"2024-12-02"_s, u"Reel"_s, u"Photoshop"_s, 5)});
    QCOMPARE(summary(Period::all, now(), kIdle).total, 75);
    f.log({row(u"2024-12-01"_s, u"Reel"_s, u"Photoshop"_s, 9)});
    QCOMPARE(summary(Period::all, now(), kIdle).total, 9);
    QVERIFY(QFile::remove(f.env.dataFile(u"sessions.json"_s)));
    QCOMPARE(summary(Period::all, now(), kIdle).total, 0);
}

// Figures are kept per session name over rows. Reel has 600 + 300 + 100 = 1000 seconds in three
// rows, the bundle counting with its own 100 and not the 40 of its segment. The latest date is the
// greatest one seen, and stays empty for a session that has only undated rows.
void TestTimeAggregator::sessionFiguresCountRowsNotSegments()
{
    QJsonObject billed = row(u"2024-03-01"_s, u"Reel"_s, u"PS"_s, 600);
    billed.insert("billed", true);
    QJsonObject undated = row(QString(), u"Loose"_s, u"PS"_s, 5);
    const QJsonArray rows{billed, row(u"2024-03-04"_s, u"Reel"_s, u"PS"_s, 300), undated,
                          bundle(u"2024-03-09"_s, u"Reel"_s, 100, {segment(u"Seg"_s, u"PS"_s, 40)})};
    // Parses the bytes directly, so this test needs no data folder.
    const auto log = SessionLog::fromBytes(QJsonDocument(QJsonObject{{"sessions", rows}}).toJson());
    const auto figures = [&](const QString &name) { return log->figures[size_t(log->nameIndex.value(name))]; };
    QCOMPARE(figures(u"Reel"_s).seconds, 1000);
    QCOMPARE(figures(u"Reel"_s).rows, 3);
    QCOMPARE(figures(u"Reel"_s).billedRows, 1);
    QCOMPARE(figures(u"Reel"_s).latestDate, u"2024-03-09"_s);
    QCOMPARE(figures(u"Loose"_s).latestDate, QString());
    QCOMPARE(figures(u"Seg"_s).rows, 0); // only in a segment: no session of its own
}

void TestTimeAggregator::bundleCountsWholeInSummaryAndBySegmentsInTime()
{
    Fixture f;
    // The segments add up to 1000 + 1200 + 1300 = 3500, which is 100 short of the bundle. The
    // summary keeps the bundle's 3600, while both groupings show 3500; the two totals are allowed
    // to differ.
    f.log({bundle(u"2024-12-10"_s, u"Bundle"_s, 3600,
                  {segment(u"a"_s, u"Blender"_s, 1000), segment(u"b"_s, u"Blender"_s, 1200),
                   segment(u"c"_s, u"Blender"_s, 1300)})});
    QCOMPARE(summary(Period::month, now(), kIdle).total, 3600);
    QCOMPARE(aggregate(Period::month, TimeGrouping::projects, now(), kIdle).total, 3500);
    QCOMPARE(aggregate(Period::month, TimeGrouping::apps, now(), kIdle).total, 3500);
}

// The seconds are distinct powers of two, so a total reveals exactly which rows were counted.
void TestTimeAggregator::summaryScopesRowsByPeriod_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("rows");
    // Rows: today 1, Monday 9 Dec 2, 1 Dec 4, 1 Jan 8, 2023 16, tomorrow 32, undated 64, bad date 128.
    QTest::newRow("today") << int(Period::today) << qint64(1) << qint64(1);
    // The week starts on Sunday, which is today, so Monday the 9th belongs to the week before.
    // Tomorrow lies in the same calendar week but is still left out, as it is for month and year.
    QTest::newRow("week") << int(Period::week) << qint64(1) << qint64(1);
    QTest::newRow("month") << int(Period::month) << qint64(1 + 2 + 4) << qint64(3);
    QTest::newRow("year") << int(Period::year) << qint64(1 + 2 + 4 + 8) << qint64(4);
    // All time applies no date test: future, undated and badly dated rows count too, so the eight
    // rows give 1 + 2 + 4 + 8 + 16 + 32 + 64 + 128 = 255.
    QTest::newRow("all") << int(Period::all) << qint64(255) << qint64(8);
}

void TestTimeAggregator::summaryScopesRowsByPeriod()
{
    QFETCH(int, period);
    Fixture f;
    f.log({row(u"2024-12-15"_s, u"a"_s, u"PS"_s, 1), row(u"2024-12-09"_s, u"a"_s, u"PS"_s, 2),
           row(u"2024-12-01"_s, u"a"_s, u"PS"_s, 4), row(u"2024-01-01"_s, u"a"_s, u"PS"_s, 8),
           row(u"2023-06-01"_s, u"a"_s, u"PS"_s, 16), row(u"2024-12-16"_s, u"a"_s, u"PS"_s, 32),
           row(QString(), u"a"_s, u"PS"_s, 64), row(u"15/12/2024"_s, u"a"_s, u"PS"_s, 128)});
    const DashboardSummary s = summary(Period(period), now(), kIdle);
    QTEST(s.total, "total");
    QTEST(s.sessionCount, "rows");
    QCOMPARE(s.billable, 0);
    // The rows share one session without a project, which counts as a single Unassigned project.
    QCOMPARE(s.projectsWorked, 1);
}

void TestTimeAggregator::summaryCountsProjectsAndLiveSession()
{
    Fixture f;
    f.projects({planned(u"P1"_s, u"Promo"_s)});
    // Two sessions lead to one project, so together they add one to the projects worked.
    f.pin({{u"one"_s, u"P1"_s}, {u"two"_s, u"P1"_s}});
    QJsonObject billed = row(u"2024-12-14"_s, u"one"_s, u"PS"_s, 100);
    billed.insert("billed", true);
    f.log({billed, row(u"2024-12-14"_s, u"two"_s, u"PS"_s, 10), row(u"2024-12-14"_s, u"x"_s, u"PS"_s, 10),
           row(u"2024-12-14"_s, u"y"_s, u"PS"_s, 10), row(u"2024-12-14"_s, u"z"_s, u"PS"_s, -5),
           row(u"2024-12-14"_s, QString(), u"PS"_s, 7)});
    // The total is 100 + 10 + 10 + 10 - 5 + 7 = 132: a negative row is subtracted here, unlike in
    // aggregate(). Two projects are P1 and Unassigned, and the session count is the six rows,
    // including the one without a name.
    QCOMPARE(summary(Period::month, now(), kIdle), (DashboardSummary{132, 100, 2, 6}));

    // A live session with no rows in the period counts as Unassigned.
    Fixture empty;
    FakeLive live;
    live.project = u"Brand new"_s;
    live.app = u"PS"_s;
    live.elapsed = 90;
    QCOMPARE(summary(Period::today, now(), live), (DashboardSummary{90, 0, 1, 1}));
    // The running session is not counted among the unassigned ones until it has a row in the log.
    // The zero also shows that the newer fixture is in force, since x and y in the first log have
    // no project.
    QCOMPARE(nextSteps(live).unassignedCount, 0);
}

void TestTimeAggregator::nextStepsUnpaidAndUnassigned()
{
    Fixture f;
    // Unassigned sessions are counted over the whole log, so the one from 2020 counts beside the
    // recent one.
    f.log({row(u"2020-01-01"_s, u"old"_s, u"PS"_s, 10), row(u"2024-12-01"_s, u"new"_s, u"PS"_s, 10)});
    // An invoice is paid when its status equals "paid" in upper or lower case. The match is
    // otherwise exact: an empty or missing status and "paid " with its trailing space all leave
    // the invoice unpaid. File order is kept.
    f.env.writeDataFile(u"invoices.json"_s, R"([{"id":"1","status":"PAID"},{"id":"2","status":"Paid"},
        {"id":"3","status":"paid"},{"id":"4","status":""},{"id":"5"},{"id":"6","status":"unpaid"},
        {"id":"7","status":"paid "}])");
    const NextSteps steps = nextSteps(kIdle);
    QCOMPARE(steps.unassignedCount, 2);
    QStringList ids;
    for (const InvoiceRecord &r : steps.unpaidInvoices)
        ids.append(r.id.value_or(QString()));
    QCOMPARE(ids, (QStringList{u"4"_s, u"5"_s, u"6"_s, u"7"_s}));

    // An unreadable invoice file yields an empty list, not an error.
    f.env.writeDataFile(u"invoices.json"_s, "not json");
    QVERIFY(nextSteps(kIdle).unpaidInvoices.isEmpty());
}

void TestTimeAggregator::appEntitiesMergeWrittenForms()
{
    Fixture f;
    // Both spellings reduce to the key "after effects" and form one entity of 3000 + 1200 = 4200
    // seconds. The name shown is the written form with the most seconds. Both rows belong to
    // session s, so the session count is 1.
    f.log({row(u"2024-12-14"_s, u"s"_s, u"Adobe After Effects"_s, 3000),
           row(u"2024-12-14"_s, u"s"_s, u"After Effects"_s, 1200)});
    const TimeAggregate apps = aggregate(Period::month, TimeGrouping::apps, now(), kIdle);
    QCOMPARE(apps.entities.size(), 1);
    const TimeEntity &e = apps.entities[0];
    QCOMPARE(e.id, u"app:after effects"_s);
    QCOMPARE(e.name, u"Adobe After Effects"_s);
    QCOMPARE(e.initials, u"AE"_s);
    QCOMPARE(e.baseColor, ColorToken::fixedColor(qRgb(0x9D, 0x8D, 0xF1)));
    QCOMPARE(e.seconds, 4200);
    QCOMPARE(e.sessionCount, 1);
    QCOMPARE(e.apps, (QList<AppShare>{{u"after effects"_s, e.name, e.baseColor, 4200}}));
    QCOMPARE(e.breakdown, (QList<BreakdownSlice>{{unassignedKey, u"Unassigned"_s, ColorToken::hint(), 4200}}));

    const TimeAggregate projects = aggregate(Period::month, TimeGrouping::projects, now(), kIdle);
    // Under a project, the share is named from the key and not from the written form, hence no
    // "Adobe" here.
    QCOMPARE(projects.entities[0].apps[0].name, u"After Effects"_s);
}

void TestTimeAggregator::writtenFormThatCatchesUpTakesTheName()
{
    Fixture f;
    // At 600 seconds each, the form that drew level last takes the name. One more second for
    // "Blender" makes it 601 to 600 and gives the name back.
    f.log({row(u"2024-12-14"_s, u"s"_s, u"Blender"_s, 600), row(u"2024-12-14"_s, u"s"_s, u"blender"_s, 600)});
    QCOMPARE(aggregate(Period::month, TimeGrouping::apps, now(), kIdle).entities[0].name, u"blender"_s);
    f.log({row(u"2024-12-14"_s, u"s"_s, u"Blender"_s, 600), row(u"2024-12-14"_s, u"s"_s, u"blender"_s, 600),
           row(u"2024-12-14"_s, u"s"_s, u"Blender"_s, 1)});
    QCOMPARE(aggregate(Period::month, TimeGrouping::apps, now(), kIdle).entities[0].name, u"Blender"_s);
}

void TestTimeAggregator::pseudoAppsFormOther()
{
    Fixture f;
    // Manual, idle with spaces around it, a missing app and a blank one fall into one group of 10
    // + 20 + 30 + 40 = 100 seconds. The literal "Other" is kept apart, so the group's key must
    // differ from the plain key "other".
    f.log({row(u"2024-12-14"_s, u"a"_s, u"Manual"_s, 10), row(u"2024-12-14"_s, u"b"_s, u" idle "_s, 20),
           row(u"2024-12-14"_s, u"c"_s, QString(), 30), row(u"2024-12-14"_s, u""_s, u"\t"_s, 40),
           row(u"2024-12-14"_s, u"d"_s, u"Other"_s, 5)});
    const TimeAggregate apps = aggregate(Period::month, TimeGrouping::apps, now(), kIdle);
    QCOMPARE(apps.entities.size(), 2);
    const TimeEntity &other = apps.entities[0];
    QCOMPARE(other.id, "app:"_L1 + otherAppKey);
    QCOMPARE(other.name, u"Other"_s);
    QCOMPARE(other.baseColor, ColorToken::hint());
    QCOMPARE(other.baseColor.resolved(Appearance::dark), QColor(0x48, 0x48, 0x4E));
    QCOMPARE(other.baseColor.resolved(Appearance::light), QColor(0xAE, 0xAE, 0xB2));
    QCOMPARE(other.seconds, 100);
    QCOMPARE(other.sessionCount, 3); // the empty name is no session
    // Typed as "Other", an application of its own.
    QCOMPARE(apps.entities[1].id, u"app:other"_s);
    // The OR sets the alpha byte to opaque, since the comparison covers alpha as well.
    QCOMPARE(apps.entities[1].baseColor, ColorToken::fixedColor(AppBadge::fallbackColor | 0xFF000000));
}

void TestTimeAggregator::appDisplayAndInitials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("initials");
    // Runs of spaces count as one separator. Several words give the first character of each of the
    // first two; a single word gives its first two characters.
    QTest::newRow("two inner spaces") << u"premiere  pro"_s << u"Premiere Pro"_s << u"PP"_s;
    QTest::newRow("rest stays lower") << u"davinci resolve"_s << u"Davinci Resolve"_s << u"DR"_s;
    QTest::newRow("one word") << u"promo"_s << u"Promo"_s << u"PR"_s;
    // Only the first character of a word is raised and the rest is left as it is, so the D stays a
    // capital.
    QTest::newRow("digits") << u"3D Spot"_s << u"3D Spot"_s << u"3S"_s;
    // Without a letter or digit to use, the initials fall back to two middle dots.
    QTest::newRow("punctuation only") << u"--"_s << u"--"_s << QStringLiteral(u"\u00B7\u00B7");
    // These letters take two UTF-16 units each. Initials must be cut by whole characters, or half
    // a surrogate pair would be left.
    QTest::newRow("astral letters") << QStringLiteral(u"\U0001D49C\U0001D49D x") << QStringLiteral(u"\U0001D49C\U0001D49D X")
                                    << QStringLiteral(u"\U0001D49CX");
}

void TestTimeAggregator::appDisplayAndInitials()
{
    QFETCH(QString, text);
    QTEST(Context::appDisplayForKey(text), "display");
    QTEST(Context::rawInitials(text), "initials");
}

void TestTimeAggregator::hugeDurationsCapTheirSums_data()
{
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<qint64>("expected");
    // Nine such durations still fit into a qint64, whose maximum is 9223372036854775807; the tenth
    // pushes the sum past it. Fewer rows would not reach the limit.
    QTest::newRow("18 digits") << qint64(999999999999999999) << std::numeric_limits<qint64>::max();
    QTest::newRow("18 digits, negative") << qint64(-999999999999999999) << std::numeric_limits<qint64>::min();
}

// Ten 18-digit rows under one session, in a project, in one column: every sum stops
// at the edge of its range instead of wrapping round.
void TestTimeAggregator::hugeDurationsCapTheirSums()
{
    QFETCH(qint64, duration);
    QFETCH(qint64, expected);
    Fixture f;
    QByteArray rows;
    for (int i = 0; i < 10; ++i)
        rows += QByteArray(i ? ",\n" : "") + R"({"date": "2024-12-14", "project": "Reel", "app": "Blender", "billed": true, "duration": )"
            + QByteArray::number(duration) + "}";
    f.env.writeDataFile(u"sessions.json"_s, "{\"sessions\": [" + rows + "]}");
    f.projects({planned(u"P"_s, u"Reel"_s)});
    f.pin({{u"Reel"_s, u"P"_s}});

    const Context c = Context::load(now(), kIdle);
    QCOMPARE(SessionLog::load()->figures.at(0).seconds, expected);
    const DashboardSummary s = c.summary(Period::month, now());
    QCOMPARE(s.total, expected);
    QCOMPARE(s.billable, expected);
    if (expected < 0)
        return; // no time of its own to show anywhere else
    for (TimeGrouping g : TimeGroupingInfo::allCases) {
        const TimeAggregate a = c.aggregate(Period::month, g, now());
        QCOMPARE(a.total, expected);
        QCOMPARE(a.entities.size(), 1);
        QCOMPARE(a.entities[0].allTimeSeconds, expected);
        // value(0) gives a default entry if the list is empty, so the comparison fails with a
        // message instead of indexing out of range.
        QCOMPARE(a.entities[0].apps.value(0).seconds, expected);
        QCOMPARE(a.entities[0].breakdown.value(0).seconds, expected);
        // Takes the largest column and does not add them up, because a single column already holds
        // the greatest qint64.
        qint64 columns = 0;
        for (const TimeBucket &b : a.buckets)
            columns = qMax(columns, b.total);
        QCOMPARE(columns, expected);
    }
}

void TestTimeAggregator::nothingOfZeroOrNegativeSeconds()
{
    Fixture f;
    // Units of zero or fewer seconds are dropped before grouping: they create no entity, session
    // or app share, and take nothing away. The total is therefore 10, not 7 after the -3 for
    // Photoshop.
    f.log({row(u"2024-12-14"_s, u"a"_s, u"Blender"_s, 0), row(u"2024-12-14"_s, u"b"_s, u"Audition"_s, -50),
           row(u"2024-12-14"_s, u"c"_s, u"Photoshop"_s, 10), row(u"2024-12-14"_s, u"a"_s, u"Photoshop"_s, -3)});
    for (TimeGrouping g : TimeGroupingInfo::allCases) {
        const TimeAggregate a = aggregate(Period::month, g, now(), kIdle);
        QCOMPARE(a.entities.size(), 1);
        QCOMPARE(a.entities[0].sessionCount, 1);
        QCOMPARE(a.entities[0].apps.size(), 1);
        QCOMPARE(a.total, 10);
        qint64 columns = 0;
        for (const TimeBucket &b : a.buckets)
            columns += b.total;
        QCOMPARE(columns, 10);
    }
}

void TestTimeAggregator::projectEntitiesAndUnassigned()
{
    Fixture f;
    f.projects({planned(u"P1"_s, u"Brand Film"_s)});
    f.pin({{u"cut"_s, u"P1"_s}});
    // The bundle belongs to cut, but its only segment has no name, so its 300 seconds go to
    // Unassigned and not to P1. P1 gets 500 + 700 + 100 live = 1300.
    f.log({row(u"2024-12-14"_s, u"cut"_s, u"Premiere Pro"_s, 500), row(u"2024-12-14"_s, u"cut"_s, u"Photoshop"_s, 700),
           bundle(u"2024-12-14"_s, u"cut"_s, 900, {segment(QString(), u"Blender"_s, 300)}),
           row(u"2023-01-01"_s, u"loose"_s, u"Blender"_s, 1000)});
    FakeLive live;
    live.project = u"cut"_s;
    live.app = u"PR"_s;
    live.elapsed = 100;
    const TimeAggregate a = aggregate(Period::month, TimeGrouping::projects, now(), live);
    QCOMPARE(a.entities.size(), 2);
    const TimeEntity &p = a.entities[0];
    QCOMPARE(p.id, u"P1"_s);
    QCOMPARE(p.name, u"Brand Film"_s);
    QCOMPARE(p.initials, u"BF"_s);
    QCOMPARE(p.seconds, 1300);
    QCOMPARE(p.allTimeSeconds, 1300);
    QCOMPARE(p.sessionCount, 1);
    QCOMPARE(p.planned->id, u"P1"_s);
    QCOMPARE(p.baseColor, ColorToken::fixedColor(qRgb(0x31, 0xA8, 0xFF))); // Photoshop leads
    QStringList shareKeys;
    for (const AppShare &s : p.apps)
        shareKeys.append(s.key);
    QCOMPARE(shareKeys, (QStringList{u"photoshop"_s, u"premiere pro"_s, u"pr"_s})); // the short name is its own key
    QCOMPARE(p.breakdown.size(), 3);

    const TimeEntity &u = a.entities[1];
    QVERIFY(u.isUnassigned);
    QCOMPARE(u.id, unassignedKey);
    QCOMPARE(u.name, u"Unassigned"_s);
    QCOMPARE(u.initials, u"UN"_s);
    QCOMPARE(u.seconds, 300); // the segment without a name of its own
    // Sessions are counted by distinct name within the period, and the nameless segment has none.
    QCOMPARE(u.sessionCount, 0);
    // All-time seconds reach beyond the month: 300 from the segment plus 1000 from the loose
    // session of 2023.
    QCOMPARE(u.allTimeSeconds, 1300);
    QVERIFY(!u.planned);
}

void TestTimeAggregator::dedupedInitialsAndTieOrder()
{
    Fixture f;
    f.projects({planned(u"P1"_s, u"Promo"_s), planned(u"P2"_s, u"Premiere"_s), planned(u"P3"_s, u"Prime"_s),
                planned(u"P4"_s, u"Tie"_s)});
    f.pin({{u"a"_s, u"P1"_s}, {u"b"_s, u"P2"_s}, {u"c"_s, u"P3"_s}, {u"d"_s, u"P4"_s}});
    // Session x is logged before d with the same 1800 seconds, yet Unassigned must come after P4
    // in a tie. The zero-second y adds nothing to it.
    f.log({row(u"2024-12-14"_s, u"a"_s, u"PS"_s, 3000), row(u"2024-12-14"_s, u"b"_s, u"PS"_s, 2500),
           row(u"2024-12-14"_s, u"c"_s, u"PS"_s, 2000), row(u"2024-12-14"_s, u"x"_s, u"PS"_s, 1800),
           row(u"2024-12-14"_s, u"d"_s, u"PS"_s, 1800), row(u"2024-12-14"_s, u"y"_s, u"PS"_s, 0)});
    const TimeAggregate a = aggregate(Period::month, TimeGrouping::projects, now(), kIdle);
    QStringList order;
    for (const TimeEntity &e : a.entities)
        order.append(e.id + u'=' + e.initials);
    // Promo, Premiere and Prime would each be PR. The one with the most time keeps it, and the
    // later ones become the first letter with a running number, P2 and P3; that these equal their
    // ids is coincidence.
    QCOMPARE(order, (QStringList{u"P1=PR"_s, u"P2=P2"_s, u"P3=P3"_s, u"P4=TI"_s, unassignedKey + u"=UN"_s}));
}

void TestTimeAggregator::sliceColourFollowsProjectLead()
{
    Fixture f;
    f.projects({planned(u"P1"_s, u"Promo"_s)});
    f.pin({{u"a"_s, u"P1"_s}});
    // Photoshop leads the project with 80 to 50, so the project's slice inside the Blender entity
    // still takes Photoshop's colour. A project looks the same wherever it appears.
    f.log({row(u"2024-12-14"_s, u"a"_s, u"Blender"_s, 50), row(u"2024-12-14"_s, u"a"_s, u"Photoshop"_s, 80)});
    const TimeAggregate projects = aggregate(Period::month, TimeGrouping::projects, now(), kIdle);
    const TimeAggregate apps = aggregate(Period::month, TimeGrouping::apps, now(), kIdle);
    const TimeEntity *blender = entity(apps, u"app:blender"_s);
    QVERIFY(blender);
    QCOMPARE(blender->breakdown.size(), 1);
    QCOMPARE(blender->breakdown[0].id, u"P1"_s);
    QCOMPARE(blender->breakdown[0].name, u"Promo"_s);
    QCOMPARE(blender->breakdown[0].color, projects.entities[0].baseColor);
    QCOMPARE(blender->breakdown[0].color, ColorToken::fixedColor(qRgb(0x31, 0xA8, 0xFF)));
    // The per-column map uses the entity ids of the grouping.
    QCOMPARE(apps.buckets[13].perEntity.value(u"app:blender"_s), 50);
    // Index 13 is the 14th, as day columns count from zero. Both apps fall to the same project
    // there: 50 + 80 = 130.
    QCOMPARE(projects.buckets[13].perEntity, (QHash<QString, qint64>{{u"P1"_s, 130}}));
}

// Columns cover the full period and not just the part up to today: on 10 February there are 29 day
// columns, and on 1 July all twelve months.
void TestTimeAggregator::bucketPlans_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("today") << int(Period::today) << QDate(2024, 12, 15) << QStringList{u"Dec 15"_s};
    const QStringList week{u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s};
    QTest::newRow("week on Sunday") << int(Period::week) << QDate(2024, 12, 15) << week;
    // Saturday the 21st closes the week that Sunday the 15th opens, so both dates must give the
    // same seven labels.
    QTest::newRow("week on Saturday") << int(Period::week) << QDate(2024, 12, 21) << week;
    QStringList leap;
    for (int d = 1; d <= 29; ++d)
        leap.append(QString::number(d));
    QTest::newRow("leap February") << int(Period::month) << QDate(2024, 2, 10) << leap;
    QTest::newRow("year") << int(Period::year) << QDate(2024, 7, 1)
                          << QStringList{u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s,
                                         u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dec"_s};
    QTest::newRow("all, nothing dated") << int(Period::all) << QDate(2024, 12, 15) << QStringList{u"Dec 15"_s};
}

void TestTimeAggregator::bucketPlans()
{
    QFETCH(int, period);
    QFETCH(QDate, today);
    Fixture f;
    // An undated row gives the all-time plan no first date to start from, so it falls back to a
    // single column for today.
    f.log({row(QString(), u"a"_s, u"PS"_s, 10)});
    const QDateTime at(today, QTime(9, 0));
    const TimeAggregate a = aggregate(Period(period), TimeGrouping::apps, at, kIdle);
    QTEST(labels(a), "labels");
    const auto plan = Context::load(at, kIdle).bucketPlan(Period(period), at);
    QCOMPARE(plan.size(), a.buckets.size());
    // Neighbouring columns share their boundary, leaving no gap or overlap in which a unit could
    // be lost or counted twice.
    for (qsizetype i = 1; i < plan.size(); ++i)
        QCOMPARE(plan[i].start, plan[i - 1].end);
}

void TestTimeAggregator::allTimeMonthlyOrYearly_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("lastLabel");
    QTest::addColumn<qint64>("lastTotal");
    // Whole months up to today decide the scale. From 20 May 2023 to 15 December 2024 there are
    // 18, so columns are monthly: 8 in 2023 and 12 in 2024.
    QTest::newRow("18 months") << u"2023-05-20"_s << 20 << u"May"_s << u"Dec"_s << qint64(10);
    // Ten days earlier a 19th whole month is complete, and the scale changes to one column per
    // year.
    QTest::newRow("19 months") << u"2023-05-10"_s << 2 << u"2023"_s << u"2024"_s << qint64(10);
    QTest::newRow("this month") << u"2024-12-01"_s << 1 << u"Dec"_s << u"Dec"_s << qint64(10);
    // Nothing before the present would leave no column: today's stands in.
    QTest::newRow("only the future") << u"2025-03-01"_s << 1 << u"Dec 15"_s << u"Dec 15"_s << qint64(0);
}

void TestTimeAggregator::allTimeMonthlyOrYearly()
{
    QFETCH(QString, first);
    QFETCH(int, columns);
    Fixture f;
    // A zero-second unit fixes the first month although it adds nothing.
    QList<QJsonObject> rows{row(first, u"a"_s, u"PS"_s, 0)};
    // Dates in year-month-day form sort correctly as text. The future case gets no second row, so
    // that nothing dated lies before today.
    if (first < u"2024-12-15"_s)
        rows.append(row(u"2024-12-14"_s, u"a"_s, u"PS"_s, 10));
    f.log(rows);
    const TimeAggregate a = aggregate(Period::all, TimeGrouping::projects, now(), kIdle);
    QCOMPARE(a.buckets.size(), columns);
    QTEST(a.buckets.first().label, "firstLabel");
    QTEST(a.buckets.last().label, "lastLabel");
    QTEST(a.buckets.last().total, "lastTotal");
}

void TestTimeAggregator::bucketsHoldDatedUnitsOnly()
{
    Fixture f;
    f.log({row(u"2024-11-30"_s, u"a"_s, u"PS"_s, 1), row(u"2024-12-14"_s, u"a"_s, u"PS"_s, 2),
           row(QString(), u"a"_s, u"PS"_s, 4), row(u"bad"_s, u"a"_s, u"PS"_s, 8), row(u"2025-01-02"_s, u"a"_s, u"PS"_s, 16)});
    const TimeAggregate a = aggregate(Period::all, TimeGrouping::apps, now(), kIdle);
    // The total takes in all units, 1 + 2 + 4 + 8 + 16 = 31, but the columns hold only 3 of it:
    // undated, badly dated and future units have no column.
    QCOMPARE(a.total, 31);
    QCOMPARE(labels(a), (QStringList{u"Nov"_s, u"Dec"_s}));
    QCOMPARE(a.buckets[0].total, 1);
    QCOMPARE(a.buckets[1].total, 2);
    QCOMPARE(a.buckets[1].perEntity, (QHash<QString, qint64>{{u"app:ps"_s, 2}}));
}

void TestTimeAggregator::farPastStopsAtFiveHundredColumns()
{
    Fixture f;
    f.log({row(u"1200-06-01"_s, u"a"_s, u"PS"_s, 5), row(u"2024-12-14"_s, u"a"_s, u"PS"_s, 10)});
    const TimeAggregate a = aggregate(Period::all, TimeGrouping::apps, now(), kIdle);
    // Yearly columns are counted from the earliest date and cut off at 500, so they run from 1200
    // to 1699. The cap drops the recent end, not the old one.
    QCOMPARE(a.buckets.size(), 500);
    QCOMPARE(a.buckets.first().label, u"1200"_s);
    QCOMPARE(a.buckets.last().label, u"1699"_s);
    QCOMPARE(a.buckets.first().total, 5);
    QCOMPARE(a.total, 15); // the present lands in no column
}

void TestTimeAggregator::emptyPeriod()
{
    Fixture f;
    f.log({row(u"2020-01-01"_s, u"a"_s, u"PS"_s, 10)});
    const TimeAggregate a = aggregate(Period::month, TimeGrouping::projects, now(), kIdle);
    QVERIFY(a.entities.isEmpty());
    QCOMPARE(a.total, 0);
    // A month without any time still gets its 31 December columns, each empty, so the time axis
    // does not depend on the data.
    QCOMPARE(a.buckets.size(), 31);
    for (const TimeBucket &b : a.buckets) {
        QCOMPARE(b.total, 0);
        QVERIFY(b.perEntity.isEmpty());
    }
}

// Starts a QCoreApplication without a GUI, which suffices because the colours compared are plain
// values. The moc file is included below because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTimeAggregator)
#include "tst_time_aggregator.moc"
