/*
 * Checks how dated projects are laid out on a timeline: which months it covers, where dates fall,
 * and how bars, markers, colours and labels come out. Each model is built from a project list and
 * the fixed moment kNow, then asked for its months, rows and positions. Dates are local times, so
 * the time zone in force affects the result; tests that need exact fractions of a month switch to
 * UTC through ZoneOverride.
 */
#include "models/TimelineModel.h"

#include "support/ZoneOverride.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Shape = TimelineModel::Row::Shape;
using Tone = TimelineModel::Tone;

namespace {

QDateTime at(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// This makes March 2024 the current month in each test, and the month counts and column indexes
// below are worked out from it.
const QDateTime kNow = at(2024, 3, 10, 15);
constexpr double kWidestWidget = 16777215; // what a widget may be wide at most // New York has just moved its clocks forward

// The name doubles as the id, and a date left empty means the project has none.
PlannedProject project(const QString &name, std::optional<QDateTime> start, std::optional<QDateTime> target,
                       ProjectStatus status = ProjectStatus::inProgress)
{
    PlannedProject p;
    p.id = name;
    p.name = name;
    p.status = status;
    p.startDate = start;
    p.targetDate = target;
    return p;
}

QStringList names(const TimelineModel &model)
{
    QStringList out;
    for (const PlannedProject &p : model.dated())
        out << p.name;
    return out;
}

} // namespace

class TestTimelineModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void columns_data();
    void columns();
    void rowsAndOrder();
    void positions();
    void scrollHeight_data();
    void scrollHeight();
    void overdueAndTones();
    void shapes();
    void yearCells();
    void labelsAreEnglish();
};

void TestTimelineModel::columns_data()
{
    QTest::addColumn<QList<PlannedProject>>("projects");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("count");

    // Without dates the chart starts at the current month and runs for its minimum of twelve.
    QTest::newRow("nothing dated") << QList{project(u"A"_s, {}, {})} << QDate(2024, 3, 1) << 12;
    QTest::newRow("current month only") << QList{project(u"A"_s, at(2024, 3, 2), at(2024, 3, 20))}
                                        << QDate(2024, 3, 1) << 12;
    // The range still starts at the current month: March 2024 to January 2027 is 34 months on, 35
    // columns with both ends.
    QTest::newRow("all in the future") << QList{project(u"A"_s, at(2025, 6, 1), at(2027, 1, 1))}
                                       << QDate(2024, 3, 1) << 35;
    // January 2022 to the current month is 26 months on, so 27 columns; the range always reaches
    // today.
    QTest::newRow("two years back") << QList{project(u"A"_s, at(2022, 1, 15), {})} << QDate(2022, 1, 1) << 27;
    QTest::newRow("ten years apart") << QList{project(u"A"_s, at(2020, 1, 1), at(2030, 1, 1))}
                                     << QDate(2020, 1, 1) << 121;
    // A stored year 1 or 9999 stays within 50 years of the current month.
    QTest::newRow("clamped") << QList{project(u"A"_s, at(1, 1, 1), at(9999, 12, 31))} << QDate(1974, 3, 1) << 1201;
}

void TestTimelineModel::columns()
{
    QFETCH(QList<PlannedProject>, projects);
    QFETCH(QDate, first);
    QFETCH(int, count);
    const TimelineModel model(projects, kNow);
    QCOMPARE(model.months().size(), count);
    QCOMPARE(model.rangeStart(), first.startOfDay());
    QCOMPARE(model.months().last().date(), first.addMonths(count - 1));
    // Months must start at local midnight even past a clock change, which adding fixed numbers of
    // hours would miss.
    for (const QDateTime &month : model.months())
        QCOMPARE(month.time(), QTime(0, 0));
    // Comes before the lookup below, since at() must not be given a negative index.
    QVERIFY(model.currentMonthIndex() >= 0);
    QCOMPARE(model.months().at(model.currentMonthIndex()).date(), QDate(2024, 3, 1));
    for (TimelineModel::Scale scale : {TimelineModel::Scale::month, TimelineModel::Scale::year})
        QVERIFY(TimelineModel(projects, kNow, scale).chartWidth() < kWidestWidget);
}

void TestTimelineModel::rowsAndOrder()
{
    // Rows sort by the earlier of a project's two dates, so Early goes by its January target, not
    // its May start. Both ties fall on 1 April and keep their order on the board. The undated
    // project gets no row.
    const QList<PlannedProject> board{
        project(u"Late"_s, at(2024, 6, 1), {}),        project(u"Undated"_s, {}, {}),
        project(u"Tie one"_s, {}, at(2024, 4, 1)),     project(u"Early"_s, at(2024, 5, 1), at(2024, 1, 1)),
        project(u"Tie two"_s, at(2024, 4, 1), at(2024, 9, 1)),
    };
    const TimelineModel model(board, kNow);
    QCOMPARE(names(model), (QStringList{u"Early"_s, u"Tie one"_s, u"Tie two"_s, u"Late"_s}));
    QCOMPARE(model.rows().size(), 4);
    // Four rows of 22 with three gaps of 7 between them make 109.
    QCOMPARE(model.rowsHeight(), 4 * 22 + 3 * 7);
    QCOMPARE(TimelineModel({}, kNow).rowsHeight(), 0);
}

void TestTimelineModel::positions()
{
    {
        ZoneOverride utc("UTC");
        const TimelineModel model({project(u"A"_s, at(2024, 3, 1), {})}, kNow);
        // In UTC, noon on the 16th is 15.5 of March's 31 days, exactly half of a column 90 wide.
        QCOMPARE(model.x(at(2024, 3, 16, 12)), 45.0);
        QCOMPARE(model.x(at(2024, 4, 1)), 90.0);
        // Dates outside the range are held at its edges: 0 on the left, the end of the twelfth
        // column on the right.
        QCOMPARE(model.x(at(2024, 2, 29, 23)), 0.0);
        QCOMPARE(model.x(at(2099, 1, 1)), 12 * 90.0);
        QCOMPARE(TimelineModel({project(u"A"_s, at(2024, 3, 1), {})}, kNow, TimelineModel::Scale::quarter)
                     .x(at(2024, 3, 16, 12)),
                 23.0);
    }
    // New York's March is an hour short: noon on the 16th is 371 of its 743 hours.
    const TimelineModel model({project(u"A"_s, at(2024, 3, 1), {})}, kNow);
    // The lost hour falls before the 16th, so it is missing from both counts: 15.5 * 24 - 1 = 371
    // and 31 * 24 - 1 = 743. That gives about 44.94.
    QVERIFY(qFuzzyCompare(model.x(at(2024, 3, 16, 12)), 90.0 * 371 / 743));
    QVERIFY(qAbs(model.x(at(2024, 3, 16, 12)) - 45) < 0.1);
    QVERIFY(qFuzzyCompare(model.todayX(), model.x(kNow)));
}

void TestTimelineModel::scrollHeight_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("maxHeight");
    QTest::addColumn<double>("expected");
    // The rows take 3 * 22 + 2 * 7 = 80, and 27 more come on top of them.
    QTest::newRow("three rows fit") << 3 << 200.0 << 107.0;
    // All ten rows would need 310. The cap is the board height less 74, here 126, and the floor of
    // 140 lifts it.
    QTest::newRow("ten rows hit the floor") << 10 << 200.0 << 140.0;
    QTest::newRow("ten rows, tall board") << 10 << 500.0 << 310.0;
    QTest::newRow("ten rows, cap") << 10 << 300.0 << 226.0;
    // The floor does not stretch a short list: 22 + 27 = 49 is all it needs.
    QTest::newRow("one row") << 1 << 0.0 << 49.0;
}

void TestTimelineModel::scrollHeight()
{
    QFETCH(int, rows);
    QFETCH(double, maxHeight);
    QFETCH(double, expected);
    QCOMPARE(TimelineModel::scrollH(rows, maxHeight), expected);
}

void TestTimelineModel::overdueAndTones()
{
    // Overdue goes by calendar day: 23:00 the day before is late, while midnight today is not,
    // though it is 15 hours before kNow.
    const PlannedProject yesterday = project(u"Y"_s, {}, at(2024, 3, 9, 23), ProjectStatus::upcoming);
    const PlannedProject today = project(u"T"_s, {}, at(2024, 3, 10), ProjectStatus::inProgress);
    const PlannedProject done = project(u"D"_s, at(2024, 1, 1), at(2024, 2, 1), ProjectStatus::completed);
    const TimelineModel model({yesterday, today, done}, kNow);
    QVERIFY(model.isOverdue(yesterday));
    QVERIFY(!model.isOverdue(today));
    QVERIFY(!model.isOverdue(done));
    // An old start alone cannot make a project overdue; it takes a target.
    QVERIFY(!model.isOverdue(project(u"N"_s, at(2020, 1, 1), {})));

    const auto row = [&](const QString &name) {
        for (const auto &r : model.rows())
            if (r.project.name == name)
                return r;
        return TimelineModel::Row{};
    };
    QCOMPARE(row(u"Y"_s).tone, Tone::overdue);
    QCOMPARE(row(u"Y"_s).statusTone, Tone::upcoming); // the name dot keeps its status colour
    QCOMPARE(row(u"T"_s).tone, Tone::inProgress);
    QCOMPARE(row(u"D"_s).tone, Tone::completed);
    QVERIFY(row(u"D"_s).completed);
}

void TestTimelineModel::shapes()
{
    // UTC keeps the bar's start at exactly 45.0; New York's short March would shift it.
    ZoneOverride utc("UTC");
    const PlannedProject both = project(u"Both"_s, at(2024, 3, 16, 12), at(2024, 4, 16));
    const PlannedProject backwards = project(u"Back"_s, at(2024, 5, 1), at(2024, 4, 1));
    const PlannedProject sameDay = project(u"Same"_s, at(2024, 5, 1), at(2024, 5, 1));
    const PlannedProject startOnly = project(u"Start"_s, at(2024, 3, 1), {});
    const PlannedProject targetOnly = project(u"Target"_s, {}, at(2024, 6, 1));
    const TimelineModel model({both, backwards, sameDay, startOnly, targetOnly}, kNow);
    // Rows come sorted by date, not in the order given, so they are looked up by name.
    QHash<QString, TimelineModel::Row> rows;
    for (const auto &r : model.rows())
        rows.insert(r.project.name, r);

    QCOMPARE(rows[u"Both"_s].shape, Shape::bar);
    QCOMPARE(rows[u"Both"_s].barX, 45.0);
    QCOMPARE(rows[u"Both"_s].barX + rows[u"Both"_s].barW, model.x(at(2024, 4, 16)));
    // A target before or on the start leaves no length to draw. The bar stays at the start, 1 May,
    // and gets the minimum width of 10.
    for (const QString &name : {u"Back"_s, u"Same"_s}) {
        QCOMPARE(rows[name].barX, 2 * 90.0);
        QCOMPARE(rows[name].barW, 10.0);
    }
    QCOMPARE(rows[u"Start"_s].shape, Shape::hollowMarker);
    // A marker sits 5.5 to the left of its date, which here would be -5.5.
    QCOMPARE(rows[u"Start"_s].markerX, 0.0); // held at the left edge
    QCOMPARE(rows[u"Target"_s].shape, Shape::solidMarker);
    QCOMPARE(rows[u"Target"_s].markerX, 3 * 90.0 - 5.5);
}

void TestTimelineModel::yearCells()
{
    const PlannedProject backwards = project(u"Back"_s, at(2024, 7, 20), at(2024, 4, 2));
    const PlannedProject targetOnly = project(u"Target"_s, {}, at(2024, 5, 31, 23));
    const PlannedProject huge = project(u"Huge"_s, at(1, 1, 1), at(9999, 12, 31));
    const TimelineModel model({backwards, targetOnly, huge}, kNow, TimelineModel::Scale::year);
    // Each row's firstActive and lastActive must agree with active() in every column, as they are
    // two ways to the same answer.
    for (const auto &row : model.rows()) {
        for (int i = 0; i < model.months().size(); ++i)
            QCOMPARE(i >= row.firstActive && i <= row.lastActive, model.active(row.project, i));
    }
    const int april = 600 + 1; // the clamp starts 50 years before March 2024
    // The dates are reversed, yet April to July are active, both ends included.
    QVERIFY(model.active(backwards, april) && model.active(backwards, april + 3));
    QVERIFY(!model.active(backwards, april - 1) && !model.active(backwards, april + 4));
    // A single date fills only its own month; 23:00 on the 31st must not spill into June.
    QVERIFY(model.active(targetOnly, april + 1) && !model.active(targetOnly, april));
    QVERIFY(model.active(huge, 0) && model.active(huge, int(model.months().size()) - 1));
}

void TestTimelineModel::labelsAreEnglish()
{
    const QLocale before;
    // German would write May as "Mai", so a label that followed the default locale would fail
    // here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Only January carries the year, marking where a new one begins.
    QCOMPARE(TimelineModel::monthLabel(QDate(2025, 1, 1)), u"Jan '25"_s);
    QCOMPARE(TimelineModel::monthLabel(QDate(2025, 3, 1)), u"Mar"_s);
    QCOMPARE(TimelineModel::monthShort(QDate(2025, 1, 1)), u"Jan"_s);
    QCOMPARE(TimelineModel::monthShort(QDate(2025, 5, 1)), u"May"_s);
    // The range starts in March 2024, so column 10 is January 2025. The quarter scale shows its
    // year and the year scale leaves it out.
    const TimelineModel quarter({project(u"A"_s, at(2025, 1, 5), {})}, kNow, TimelineModel::Scale::quarter);
    QCOMPARE(quarter.axisLabel(10), u"Jan '25"_s);
    const TimelineModel year({project(u"A"_s, at(2025, 1, 5), {})}, kNow, TimelineModel::Scale::year);
    QCOMPARE(year.axisLabel(10), u"Jan"_s);
    QLocale::setDefault(before);
}

QTEST_GUILESS_MAIN(TestTimelineModel)
#include "tst_timeline_model.moc"
