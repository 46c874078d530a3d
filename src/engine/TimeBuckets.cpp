/*
 * Lays out the chart columns of a period and turns tallied seconds into buckets. planColumns picks
 * the columns and writes them into the tallies as labels with Julian day bounds, the end excluded.
 * bucketPlan and buildBuckets read those arrays by column index, so labels, starts, ends and
 * totals must stay in step.
 */
#include "engine/PairSums.h"
#include "engine/TimeTallies.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace TimeAggregator {

namespace {

// Only the yearly columns of all time can reach this; the other plans give at most 31.
constexpr int kMaxColumns = 500;

struct Column
{
    QDate start;
    QDate end; // exclusive
    QString label;
};

enum class Step { day, month, year };

// Month and year steps are taken from the first of a month here, so addMonths never has to shorten
// a day such as the 31st.
QDate advance(const QDate &date, Step step)
{
    switch (step) {
    case Step::day: return date.addDays(1);
    case Step::month: return date.addMonths(1);
    case Step::year: return date.addYears(1);
    }
    return date.addDays(1);
}

// English month and day names whatever the user's language.
QString label(const QDate &date, const QString &pattern)
{
    return QLocale::c().toString(date, pattern);
}

// The last column may end after `before`: a month column that holds today runs to the first of the
// next month. Empty when `from` is not earlier than `before`.
QList<Column> columns(const QDate &from, const QDate &before, Step step, const QString &pattern)
{
    QList<Column> list;
    for (QDate cursor = from; cursor < before && list.size() < kMaxColumns; cursor = advance(cursor, step))
        list.append({cursor, advance(cursor, step), label(cursor, pattern)});
    return list;
}

QList<Column> todayPlan(const QDate &today)
{
    return {{today, today.addDays(1), label(today, u"MMM d"_s)}};
}

// Whole calendar months from one day to another, as a calendar counts them.
int wholeMonths(const QDate &from, const QDate &to)
{
    // The first guess ignores the day of the month, then moves one towards zero if it overshoots.
    // From 15 January to 14 March it is 2, but two months on is 15 March, so the result is 1.
    int months = (to.year() - from.year()) * 12 + (to.month() - from.month());
    if (months > 0 && from.addMonths(months) > to)
        --months;
    else if (months < 0 && from.addMonths(months) < to)
        ++months;
    return months;
}

QList<Column> allPlan(const QDate &today, qint32 firstDay)
{
    if (firstDay == SessionLog::kNoDay)
        return todayPlan(today);
    const QDate first = QDate::fromJulianDay(firstDay);
    const QDate tomorrow = today.addDays(1);
    // From 10 January 2023 to 9 August 2024 is 18 whole months, giving 20 month columns; one day
    // later it is 19, giving two year columns.
    QList<Column> list = wholeMonths(first, today) < 19
        ? columns(QDate(first.year(), first.month(), 1), tomorrow, Step::month, u"MMM"_s)
        : columns(QDate(first.year(), 1, 1), tomorrow, Step::year, u"yyyy"_s);
    // Units dated only in the future would leave no column; the chart needs one.
    return list.isEmpty() ? todayPlan(today) : list;
}

QList<Column> columnsFor(Period period, const QDate &today, qint32 firstDay)
{
    switch (period) {
    case Period::today:
        return todayPlan(today);
    case Period::week: {
        // Qt numbers Monday 1 to Sunday 7, so the remainder is the days since Sunday: 3 on a
        // Wednesday, 0 on a Sunday.
        const QDate sunday = today.addDays(-(today.dayOfWeek() % 7));
        return columns(sunday, sunday.addDays(7), Step::day, u"ddd"_s);
    }
    case Period::month: {
        const QDate start(today.year(), today.month(), 1);
        return columns(start, start.addMonths(1), Step::day, u"d"_s);
    }
    case Period::year: {
        const QDate start(today.year(), 1, 1);
        return columns(start, start.addYears(1), Step::month, u"MMM"_s);
    }
    case Period::all:
        break;
    }
    return allPlan(today, firstDay);
}

} // namespace

// Appends to the column arrays of `t`, which must be empty before.
void Context::planColumns(Tallies &t) const
{
    // Over all time the columns start with the earliest day of any unit, and every
    // date of the log is some unit's.
    qint32 firstDay = SessionLog::kNoDay;
    // kNoDay is kept out of the comparison on both sides, so an undated unit never becomes the
    // earliest day.
    const auto meet = [&](qint32 day) {
        if (day != SessionLog::kNoDay && (firstDay == SessionLog::kNoDay || day < firstDay))
            firstDay = day;
    };
    // The other periods take their columns from today alone, so the scan of the dates is spared.
    if (t.period == Period::all) {
        for (const qint32 day : m_log->dayOfDate)
            meet(day);
        if (m_liveFact)
            meet(m_liveFact->day);
    }
    for (const Column &c : columnsFor(t.period, t.today, firstDay)) {
        t.labels.append(c.label);
        t.starts.push_back(c.start.toJulianDay());
        t.ends.push_back(c.end.toJulianDay());
    }
}

// The days become local times through startOfDay, which gives the first valid moment where a clock
// change skips midnight.
QList<Context::BucketSpec> Context::bucketPlan(Period period, const QDateTime &now) const
{
    const Tallies &t = tallies(period, now);
    QList<BucketSpec> specs;
    for (qsizetype i = 0; i < t.labels.size(); ++i)
        specs.append({t.labels[i], QDate::fromJulianDay(t.starts[size_t(i)]).startOfDay(),
                      QDate::fromJulianDay(t.ends[size_t(i)]).startOfDay()});
    return specs;
}

QList<TimeBucket> Context::buildBuckets(const Tallies &t, TimeGrouping grouping) const
{
    const bool byApp = grouping == TimeGrouping::apps;
    const qsizetype ids = byApp ? m_appKeys.size() : m_projectKeys.size();
    const PairSums &sums = byApp ? t.columnApps : t.columnProjects;
    QList<TimeBucket> buckets;
    for (qsizetype i = 0; i < t.labels.size(); ++i) {
        // A column without time still gets a bucket, so a bucket's index remains its column's.
        TimeBucket b{int(i), t.labels[i], t.columnTotal[size_t(i)], {}};
        // The column is the row of the sums and the id an index into the key list chosen above, so
        // `sums` and `ids` must come from the same grouping.
        sums.forEachInRow(qint32(i), ids, [&](qint32 id, qint64 seconds) {
            b.perEntity.insert(byApp ? "app:"_L1 + m_appKeys[id] : m_projectKeys[id], seconds);
        });
        buckets.append(std::move(b));
    }
    return buckets;
}

} // namespace TimeAggregator
