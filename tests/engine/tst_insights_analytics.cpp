/*
 * Checks the work patterns drawn from session log rows and the texts that describe them. Rows are
 * written as JSON, decoded by rows() and passed to build with a scope and a fixed now(). The
 * resulting snapshot holds hours by weekday and clock hour, totals, streaks, peaks, the busiest
 * applications and a tagline. Hours and days follow the local zone, and so do the fixture helpers,
 * so a zone has to be set before any fixture time is made.
 */
#include "data/SessionRecords.h"
#include "engine/InsightsAnalytics.h"
#include "engine/InsightsFormat.h"
#include "support/ZoneOverride.h"

#include <QTest>
#include <QTimeZone>
#include <cmath>

// QVariant has to know the type before a data table can carry it as a column. The macro belongs
// outside any namespace.
Q_DECLARE_METATYPE(InsightsScope)

using namespace InsightsAnalytics;
using namespace InsightsFormat;

namespace {


// The same text gives another number under another ZoneOverride, so call this only once the wanted
// zone is in force.
qint64 localSeconds(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODate).toSecsSinceEpoch(); // local time
}

// Rows decoded the way the log reader decodes them.
QList<LogRow> rows(const QByteArray &sessionsJson)
{
    const auto file = SessionsFile::decode("{\"sessions\": " + sessionsJson + "}");
    // Stops the whole run: a broken fixture taken for an empty log would let tests that expect
    // zeros pass.
    if (!file)
        qFatal("fixture does not decode");
    return file->sessions;
}

// One session as a JSON object. The application name is inserted without escaping, so it must not
// hold quotes or backslashes.
QByteArray tracked(const QString &localStart, qint64 seconds, const QString &app = QStringLiteral("Premiere Pro"))
{
    return QStringLiteral(R"({"started": %1, "duration": %2, "app": "%3", "project": "Reel"})")
        .arg(localSeconds(localStart))
        .arg(seconds)
        .arg(app)
        .toUtf8();
}

QByteArray list(const QList<QByteArray> &items)
{
    return "[" + items.join(',') + "]";
}

// Wednesday noon.
QDateTime now() { return QDateTime::fromString(QStringLiteral("2025-03-12T12:00:00"), Qt::ISODate); }

// Adds up one clock hour over the weekday rows of the heatmap, where row 0 is Sunday.
double hourTotal(const InsightsSnapshot &s, int hour)
{
    double sum = 0;
    for (const HourValues &row : s.heatmap)
        sum += row[size_t(hour)];
    return sum;
}

} // namespace

class TestInsightsAnalytics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_zone = std::make_unique<ZoneOverride>("UTC"); }
    void cleanupTestCase() { m_zone.reset(); }

    void emptyLogHasNoPattern();
    void rowIsSlicedAtClockHours();
    void slicingEdges_data();
    void slicingEdges();
    void manualRowsCountDaysButNoTime();
    void startTimeDecidesTheWindow_data();
    void startTimeDecidesTheWindow();
    void streaks_data();
    void streaks();
    void applicationsKeepTheSixBusiestByExactName();
    void peakTiesGoToTheEarlierHourAndRow();
    void taglineSuffix_data();
    void taglineSuffix();
    void hoursDecimal_data();
    void hoursDecimal();
    void sessionLength_data();
    void sessionLength();
    void hourLabels();
    void oddDatesEndAndStayFinite();
    void clockChangesInNewYork();

private:
    // Keeps UTC in force from initTestCase to cleanupTestCase. A test that needs another zone puts
    // a second override on its own stack, which ends before this one.
    std::unique_ptr<ZoneOverride> m_zone;
};

void TestInsightsAnalytics::emptyLogHasNoPattern()
{
    const InsightsSnapshot s = build({}, InsightsScope::all, now());
    QCOMPARE(s.sessionCount, 0);
    QCOMPARE(s.daysWorked, 0);
    // The peaks are left unset and not zero, since 0 would read as midnight or Sunday.
    QVERIFY(!s.peakHour && !s.peakWeekday);
    QVERIFY(s.perNLEHourly.isEmpty());
    QCOMPARE(s.personalityTagline, QStringLiteral("Not enough sessions in this window to see a pattern yet."));
}

void TestInsightsAnalytics::rowIsSlicedAtClockHours()
{
    // Monday 22:30 plus two hours ends on Tuesday at 00:30, so the time splits into 0.5, 1.0 and
    // 0.5 hours, the last of them in Tuesday's row.
    const InsightsSnapshot s = build(rows(list({tracked("2025-03-10T22:30:00", 7200)})), InsightsScope::all, now());
    QCOMPARE(s.heatmap[1][22], 0.5);
    QCOMPARE(s.heatmap[1][23], 1.0);
    QCOMPARE(s.heatmap[2][0], 0.5);
    QCOMPARE(s.sessionCount, 1);
    QCOMPARE(s.totalSeconds, 7200);
    // Only the day of the start counts as worked, although the session runs past midnight.
    QCOMPARE(s.daysWorked, 1);
    // Hours 23 and 0 are both late, yet one session adds just one.
    QCOMPARE(s.lateNightCount, 1);
    QCOMPARE(s.peakHour, 23);
    QCOMPARE(s.peakWeekday, 1);
    QCOMPARE(s.perNLEHourly.size(), 1);
    QCOMPARE(s.perNLEHourly.first().perHour[23], 1.0);
    QCOMPARE(s.personalityTagline, QStringLiteral("You're a night editor, peak hour 11pm."));
}

void TestInsightsAnalytics::slicingEdges_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QList<int>>("hours");
    QTest::addColumn<bool>("late");
    // Ending at exactly 23:00 must not open an empty slice in hour 23, which would make the
    // session a late one.
    QTest::newRow("ends on the hour") << "2025-03-10T22:00:00" << qint64(3600) << QList<int>{22} << false;
    // Thirty seconds before 5am are enough to count as late.
    QTest::newRow("crosses into 5am") << "2025-03-10T04:59:30" << qint64(60) << QList<int>{4, 5} << true;
    // The start lies in a late hour, but without any time worked the session is not late.
    QTest::newRow("zero") << "2025-03-10T23:10:00" << qint64(0) << QList<int>{} << false;
    QTest::newRow("negative") << "2025-03-10T23:10:00" << qint64(-300) << QList<int>{} << false;
}

void TestInsightsAnalytics::slicingEdges()
{
    QFETCH(QString, start);
    QFETCH(qint64, seconds);
    QFETCH(QList<int>, hours);
    QFETCH(bool, late);
    const InsightsSnapshot s = build(rows(list({tracked(start, seconds)})), InsightsScope::all, now());
    // All 24 hours are checked, so time that lands in an hour not listed fails too.
    for (int h = 0; h < 24; ++h)
        QCOMPARE(hourTotal(s, h) > 0, hours.contains(h));
    QCOMPARE(s.lateNightCount, late ? 1 : 0);
    QCOMPARE(s.sessionCount, 1); // a row without time is still a session and a worked day
    QCOMPARE(s.daysWorked, 1);
    // A negative duration counts as zero and does not reduce the total.
    QCOMPARE(s.totalSeconds, std::max<qint64>(0, seconds));
}

void TestInsightsAnalytics::manualRowsCountDaysButNoTime()
{
    const qint64 inside = localSeconds("2025-03-11T09:00:00");
    const qint64 before = localSeconds("2024-01-01T09:00:00");
    // The first two rows start at the same moment and differ in "date". The start decides whether
    // a row is in the window, and "date" decides which day it was worked, so they make two days,
    // 11 and 12 March.
    const InsightsSnapshot s = build(rows(QStringLiteral(R"([
        {"started": %1, "duration": 1800, "manual": true, "date": "2025-03-11", "app": "Premiere Pro"},
        {"started": %1, "duration": 600, "manual": true, "date": "2025-03-12"},
        {"started": %2, "duration": 900, "manual": true, "date": "2025-03-10"}])")
                                         .arg(inside)
                                         .arg(before)
                                         .toUtf8()),
                                     InsightsScope::days30, now());
    QCOMPARE(s.manualSessionCount, 2); // the third started before the window, whatever its date
    // 1800 + 600; the 900 of the third row stay out.
    QCOMPARE(s.manualSeconds, 2400);
    QCOMPARE(s.daysWorked, 2);
    QCOMPARE(s.currentStreak, 2);
    // Manual rows are counted apart from sessions, which is why the tagline still finds too little
    // to go on.
    QCOMPARE(s.sessionCount, 0);
    QCOMPARE(hourTotal(s, 9), 0.0);
    QVERIFY(s.perNLEHourly.isEmpty());
    QCOMPARE(s.personalityTagline, QStringLiteral("Not enough sessions in this window to see a pattern yet."));
}

void TestInsightsAnalytics::startTimeDecidesTheWindow_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<InsightsScope>("scope");
    QTest::addColumn<bool>("counted");
    // Without a readable start a row cannot be placed in time, so even the widest scope leaves it
    // out.
    QTest::newRow("null start") << QByteArray(R"({"started": null, "duration": 60})") << InsightsScope::all << false;
    QTest::newRow("no start") << QByteArray(R"({"duration": 60})") << InsightsScope::all << false;
    QTest::newRow("unreadable text") << QByteArray(R"({"started": "soon", "duration": 60})") << InsightsScope::all
                                     << false;
    // A JSON true is accepted as a start around the beginning of 1970: inside all time, outside
    // the last year.
    QTest::newRow("true is the epoch, all time") << QByteArray(R"({"started": true, "duration": 60})")
                                                 << InsightsScope::all << true;
    QTest::newRow("true is the epoch, a year") << QByteArray(R"({"started": true, "duration": 60})")
                                               << InsightsScope::year << false;
    QTest::newRow("text start") << QByteArray(R"({"started": "2025-03-11T10:00:00Z", "duration": 60})")
                                << InsightsScope::days7 << true;
    QTest::newRow("7 days and a minute ago") << tracked("2025-03-05T11:59:00", 600) << InsightsScope::days7 << false;
    // The window reaches back seven full days from the time of now(), not from midnight, and its
    // first moment belongs to it.
    QTest::newRow("exactly 7 days ago") << tracked("2025-03-05T12:00:00", 600) << InsightsScope::days7 << true;
    // The window has no upper end.
    QTest::newRow("in the future") << tracked("2025-04-01T12:00:00", 600) << InsightsScope::days7 << true;
}

void TestInsightsAnalytics::startTimeDecidesTheWindow()
{
    QFETCH(QByteArray, row);
    QFETCH(InsightsScope, scope);
    QFETCH(bool, counted);
    const InsightsSnapshot s = build(rows(list({row})), scope, now());
    QCOMPARE(s.sessionCount, counted ? 1 : 0);
    // A decoded log, read a row at a time, gives the same figures as its rows.
    QVERIFY(buildFromLog(*SessionLog::fromBytes("{\"sessions\": " + list({row}) + "}"), scope, now()) == s);
}

void TestInsightsAnalytics::streaks_data()
{
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("current");
    // The missing Wednesday splits the run, and these days are too long before now() for a current
    // streak.
    QTest::newRow("Mon Tue Thu") << QStringList{"2025-02-03", "2025-02-04", "2025-02-06"} << 2 << 0;
    // A streak is still current when it ended yesterday, as today's work may be yet to come.
    QTest::newRow("yesterday and before") << QStringList{"2025-03-10", "2025-03-11"} << 2 << 2;
    QTest::newRow("through today") << QStringList{"2025-03-10", "2025-03-11", "2025-03-12"} << 3 << 3;
    // With a full day missed in between, the current streak is 0 while the longest stays 1.
    QTest::newRow("two days ago only") << QStringList{"2025-03-10"} << 1 << 0;
    QTest::newRow("across a year end") << QStringList{"2024-12-31", "2025-01-01"} << 2 << 0;
}

void TestInsightsAnalytics::streaks()
{
    QFETCH(QStringList, days);
    QFETCH(int, longest);
    QFETCH(int, current);
    QList<QByteArray> items;
    for (const QString &day : days)
        items.append(tracked(day + QStringLiteral("T10:00:00"), 600));
    const InsightsSnapshot s = build(rows(list(items)), InsightsScope::all, now());
    QCOMPARE(s.longestStreak, longest);
    QCOMPARE(s.currentStreak, current);
}

void TestInsightsAnalytics::applicationsKeepTheSixBusiestByExactName()
{
    QList<QByteArray> items;
    // App 1 to App 7 get 60 to 420 seconds. With Photoshop in first place, App 1 and App 2 fall
    // out of the six.
    for (int i = 1; i <= 7; ++i)
        items.append(tracked("2025-03-10T10:00:00", i * 60, QStringLiteral("App %1").arg(i)));
    // Differs from the next row only in case and so is an application of its own, too small to be
    // listed.
    items.append(tracked("2025-03-10T10:00:00", 60, QStringLiteral("photoshop")));
    items.append(tracked("2025-03-10T10:00:00", 9000, QStringLiteral("Photoshop")));
    // As long as Photoshop's time, so an empty name would take a place in the list if it were
    // treated as an application.
    items.append(tracked("2025-03-10T10:00:00", 9000, QString())); // heatmap only
    const InsightsSnapshot s = build(rows(list(items)), InsightsScope::all, now());
    QStringList names;
    for (const AppHours &a : s.perNLEHourly)
        names.append(a.nle);
    QCOMPARE(names, (QStringList{"Photoshop", "App 7", "App 6", "App 5", "App 4", "App 3"}));
    QCOMPARE(s.sessionCount, 10);
    double heatmapHours = 0;
    for (int h = 0; h < 24; ++h)
        heatmapHours += hourTotal(s, h);
    // 1680 + 60 + 18000 seconds are 19740, or about 5.48 hours. Sums of fractions can differ in
    // the last digits, hence the loose comparison.
    QVERIFY(qFuzzyCompare(heatmapHours, double(s.totalSeconds) / 3600.0)); // the row without an app counts too
}

void TestInsightsAnalytics::peakTiesGoToTheEarlierHourAndRow()
{
    // Sunday 21h and Monday 9h, then Saturday 9h: hours 9 and 21 tie first, then 9 wins.
    const InsightsSnapshot s = build(rows(list({tracked("2025-03-09T21:00:00", 1800), tracked("2025-03-10T09:00:00", 900),
                                                tracked("2025-03-08T09:00:00", 900)})),
                                     InsightsScope::all, now());
    // Both hours hold 1800 seconds in all, and the earlier one wins.
    QCOMPARE(s.peakHour, 9);
    // Sunday has the most time overall, but all of it at 21h. The weekday is chosen by the time
    // within the peak hour, where Monday and Saturday have 900 seconds each.
    QCOMPARE(s.peakWeekday, 1); // Monday and Saturday tie: the row nearer Sunday
}

void TestInsightsAnalytics::taglineSuffix_data()
{
    QTest::addColumn<int>("peak");
    QTest::addColumn<int>("late");
    QTest::addColumn<int>("streak");
    QTest::addColumn<QString>("tagline");
    // Late days and streak both reach their limit here, and only the late days are mentioned.
    QTest::newRow("late wins") << 23 << 5 << 9
                               << "You're a night editor, peak hour 11pm. You've worked past 11pm on 5 days.";
    // Four late days are one too few, while a streak of five is just enough.
    QTest::newRow("streak") << 20 << 4 << 5 << "You're an evening editor, peak hour 8pm. You're on a 5-day streak.";
    QTest::newRow("neither") << 0 << 4 << 4 << "You're an after-hours editor, peak hour 12am.";
    // Noon still belongs to the late morning.
    QTest::newRow("noon") << 12 << 0 << 0 << "You're a late-morning editor, peak hour 12pm.";
    QTest::newRow("five") << 5 << 0 << 0 << "You're an early-morning editor, peak hour 5am.";
    QTest::newRow("afternoon") << 16 << 0 << 0 << "You're an afternoon editor, peak hour 4pm.";
}

void TestInsightsAnalytics::taglineSuffix()
{
    QFETCH(int, peak);
    QFETCH(int, late);
    QFETCH(int, streak);
    QFETCH(QString, tagline);
    // Filled in by hand, so the wording is tested apart from the counting; all other fields keep
    // their defaults.
    InsightsSnapshot s;
    s.peakHour = peak;
    s.lateNightCount = late;
    s.currentStreak = streak;
    QCOMPARE(buildTagline(s), tagline);
}

void TestInsightsAnalytics::hoursDecimal_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << "0h";
    QTest::newRow("0.25") << 0.25 << "15m";
    // 59.94 minutes are cut, not rounded, so "60m" cannot appear below one hour.
    QTest::newRow("0.999") << 0.999 << "59m";
    QTest::newRow("1") << 1.0 << "1.0h";
    // The value before rounding is under 10, so it keeps its decimal even though the text reads
    // 10.0.
    QTest::newRow("9.96") << 9.96 << "10.0h";
    // From 10 on there are no decimals and a half goes up; rounding to even would give 10h.
    QTest::newRow("10.5") << 10.5 << "11h";
    QTest::newRow("12.4") << 12.4 << "12h";
}

void TestInsightsAnalytics::hoursDecimal()
{
    QFETCH(double, hours);
    QFETCH(QString, text);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German)); // the decimal mark never follows the locale
    QCOMPARE(formatHoursDecimal(hours), text);
    QLocale::setDefault(before);
}

void TestInsightsAnalytics::sessionLength_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // The dash is for no time at all; a session of a few seconds shows as 0m.
    QTest::newRow("0") << qint64(0) << "—";
    QTest::newRow("59") << qint64(59) << "0m";
    QTest::newRow("3599") << qint64(3599) << "59m";
    QTest::newRow("3600") << qint64(3600) << "1h";
    // Left-over seconds are dropped, and zero minutes are not written after the hours.
    QTest::newRow("3659") << qint64(3659) << "1h";
    QTest::newRow("3660") << qint64(3660) << "1h 1m";
    QTest::newRow("5400") << qint64(5400) << "1h 30m";
}

void TestInsightsAnalytics::sessionLength()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(formatSessionLength(seconds), text);
}

void TestInsightsAnalytics::hourLabels()
{
    // Hours 0 and 12 both read 12 and differ only in the suffix; a bare remainder by 12 would
    // print 0.
    const QStringList full{hourLabel(0), hourLabel(11), hourLabel(12), hourLabel(23)};
    QCOMPARE(full, (QStringList{"12am", "11am", "12pm", "11pm"}));
    const QStringList compact{compactHourLabel(0), compactHourLabel(3), compactHourLabel(12), compactHourLabel(15)};
    QCOMPARE(compact, (QStringList{"12a", "3a", "12p", "3p"}));
}

void TestInsightsAnalytics::oddDatesEndAndStayFinite()
{
    // The second row starts in the last hours of the year 9999 and runs on into the next. The two
    // rows with 9000000000000000000 seconds would keep a slicer that goes hour by hour busy almost
    // without end if nothing stopped it.
    const InsightsSnapshot s = build(rows(R"([
        {"started": -62135596800, "duration": 7200, "app": "A"},
        {"started": 253402297000, "duration": 86400, "app": "B"},
        {"started": 1741600000, "duration": 9000000000000000000, "app": "C"},
        {"started": 1e300, "duration": 60},
        {"started": "0001-01-01T00:00:00Z", "duration": 60},
        {"started": 1741600000, "duration": 9000000000000000000}])"),
                                     InsightsScope::all, now());
    QCOMPARE(s.sessionCount, 5); // 1e300 is beyond any calendar
    // Two such durations add up to more than a qint64 can hold, so the total has to stop at the
    // maximum and not wrap round to a negative number.
    QCOMPARE(s.totalSeconds, std::numeric_limits<qint64>::max());
    // The limit checked below is 2 x 366 x 24 = 17568 hours for the two long rows, 2 for the 7200
    // seconds, 24 for the row of one day, and 1 to spare for the short row and rounding.
    double sum = 0;
    for (const HourValues &row : s.heatmap)
        for (double v : row)
            sum += v;
    QVERIFY(std::isfinite(sum));
    // The long rows stop a year and a day after their start.
    QVERIFY(sum <= 2 * 366 * 24 + 2 + 24 + 1);
    // The rows start on at least three different days: in year 1, in 9999 and in 2025.
    QVERIFY(s.daysWorked >= 3);
}

void TestInsightsAnalytics::clockChangesInNewYork()
{
    ZoneOverride zone("America/New_York");
    // Slices follow elapsed time. From 01:30 there is half an hour until 2am, when the clock jumps
    // to 3am; one hour there and half an hour after 4am make up the two hours.
    const InsightsSnapshot spring = build(rows(list({tracked("2025-03-09T01:30:00", 7200)})), InsightsScope::all, now());
    QCOMPARE(hourTotal(spring, 1), 0.5);
    QCOMPARE(hourTotal(spring, 2), 0.0); // that hour never happened
    QCOMPARE(hourTotal(spring, 3), 1.0);
    QCOMPARE(hourTotal(spring, 4), 0.5);

    // Half an hour up to 1am, then 1.5 hours while the clock shows 1am twice. The date lies after
    // now() and is counted all the same.
    const InsightsSnapshot autumn = build(rows(list({tracked("2025-11-02T00:30:00", 7200)})), InsightsScope::all, now());
    QCOMPARE(hourTotal(autumn, 0), 0.5);
    QCOMPARE(hourTotal(autumn, 1), 1.5); // 1am happens twice
    QCOMPARE(autumn.lateNightCount, 1);
    QCOMPARE(autumn.heatmap[0][1], 1.5); // Sunday
}

QTEST_MAIN(TestInsightsAnalytics)
#include "tst_insights_analytics.moc"
