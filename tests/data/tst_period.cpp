/*
 * Checks the text names of periods, the time range each period covers for a given moment, and
 * which log rows fall inside it. Ranges run from a local midnight up to, but not including, the
 * midnight after the current day, so nothing dated tomorrow is counted.
 */
#include "data/Period.h"

#include <QTest>

class TestPeriod : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rawValues();
    void bounds_data();
    void bounds();
    void filter();
    void dstDayIsCalendarDay();
};

void TestPeriod::rawValues()
{
    for (Period p : PeriodInfo::allCases)
        QCOMPARE(PeriodInfo::fromRawValue(PeriodInfo::rawValue(p)), p);
    // Names must match exactly, including case; anything else, even a null string, gives no
    // period.
    QVERIFY(!PeriodInfo::fromRawValue(QStringLiteral("Week")));
    QVERIFY(!PeriodInfo::fromRawValue(QStringLiteral("ALL")));
    QVERIFY(!PeriodInfo::fromRawValue(QString()));
}

void TestPeriod::bounds_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");

    const QDateTime saturdayNoon(QDate(2025, 3, 15), QTime(12, 0));
    // Weeks start on Sunday: 15 March 2025 is a Saturday, so its week began on the 9th and ends
    // with the midnight that starts the 16th.
    QTest::newRow("saturday week") << saturdayNoon << int(Period::week) << QDate(2025, 3, 9) << QDate(2025, 3, 16);
    // On the Sunday itself, even at midnight, a new week has begun and holds just that one day.
    QTest::newRow("sunday week") << QDateTime(QDate(2025, 3, 9), QTime(0, 0)) << int(Period::week) << QDate(2025, 3, 9) << QDate(2025, 3, 10);
    QTest::newRow("today") << saturdayNoon << int(Period::today) << QDate(2025, 3, 15) << QDate(2025, 3, 16);
    QTest::newRow("month") << saturdayNoon << int(Period::month) << QDate(2025, 3, 1) << QDate(2025, 3, 16);
    QTest::newRow("jan 1 month") << QDateTime(QDate(2025, 1, 1), QTime(8, 0)) << int(Period::month) << QDate(2025, 1, 1) << QDate(2025, 1, 2);
    QTest::newRow("jan 1 year") << QDateTime(QDate(2025, 1, 1), QTime(8, 0)) << int(Period::year) << QDate(2025, 1, 1) << QDate(2025, 1, 2);
}

void TestPeriod::bounds()
{
    QFETCH(QDateTime, now);
    QFETCH(int, period);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    const auto [s, e] = PeriodFilter::bounds(Period(period), now);
    QCOMPARE(s, start.startOfDay());
    QCOMPARE(e, end.startOfDay());
}

void TestPeriod::filter()
{
    auto row = [](std::optional<QString> date) {
        LogRow r;
        r.date = date;
        return r;
    };
    const QList<LogRow> rows{row(QStringLiteral("2025-03-15")), row(QStringLiteral("2025-03-16")), row(std::nullopt),
                             row(QStringLiteral("15/03/2025")), row(QStringLiteral("2025-03-09")),
                             row(QStringLiteral("2025-03-08"))};
    const QDateTime now(QDate(2025, 3, 15), QTime(23, 59));
    // The whole-time period lets even undated and malformed rows through.
    QCOMPARE(PeriodFilter::filter(rows, Period::all, now), rows);
    const auto today = PeriodFilter::filter(rows, Period::today, now);
    QCOMPARE(today.size(), 1);
    QCOMPARE(*today[0].date, QStringLiteral("2025-03-15"));
    const auto week = PeriodFilter::filter(rows, Period::week, now);
    QCOMPARE(week.size(), 2); // tomorrow, undated and malformed rows are out
    QCOMPARE(*week[1].date, QStringLiteral("2025-03-09"));
    // The year adds 8 March, the Saturday before this week began, to the week's two rows; the 16th
    // is still out.
    QCOMPARE(PeriodFilter::filter(rows, Period::year, now).size(), 3);
}

void TestPeriod::dstDayIsCalendarDay()
{
    // 2025-03-09 is 23 hours long in New York: today still ends at the next midnight.
    const auto [s, e] = PeriodFilter::bounds(Period::today, QDateTime(QDate(2025, 3, 9), QTime(12, 0)));
    // Where that day is 23 hours long, adding 24 hours to its start would give 01:00 on the 10th.
    QCOMPARE(e, QDate(2025, 3, 10).startOfDay());
    QCOMPARE(s, QDate(2025, 3, 9).startOfDay());
}

QTEST_GUILESS_MAIN(TestPeriod)
#include "tst_period.moc"
