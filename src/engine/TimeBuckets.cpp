#include "engine/PairSums.h"
#include "engine/TimeAggregator.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace TimeAggregator {

namespace {

constexpr int kMaxColumns = 500;

struct Column
{
    QDate start;
    QDate end; // exclusive
    QString label;
};

enum class Step { day, month, year };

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
    QList<Column> list = wholeMonths(first, today) < 19
        ? columns(QDate(first.year(), first.month(), 1), tomorrow, Step::month, u"MMM"_s)
        : columns(QDate(first.year(), 1, 1), tomorrow, Step::year, u"yyyy"_s);
    // Units dated only in the future would leave no column; the chart needs one.
    return list.isEmpty() ? todayPlan(today) : list;
}

QList<Column> planColumns(Period period, const QDate &today, qint32 firstDay)
{
    switch (period) {
    case Period::today:
        return todayPlan(today);
    case Period::week: {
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

qint32 firstDayOf(const std::vector<Context::Fact> &scoped)
{
    qint32 first = SessionLog::kNoDay;
    for (const Context::Fact &f : scoped)
        if (f.day != SessionLog::kNoDay && (first == SessionLog::kNoDay || f.day < first))
            first = f.day;
    return first;
}

// The column holding a day: the first whose start is at or before it and whose end is after it.
qsizetype columnOf(const std::vector<qint64> &starts, const std::vector<qint64> &ends, qint64 day)
{
    const auto it = std::upper_bound(starts.cbegin(), starts.cend(), day);
    if (it == starts.cbegin())
        return -1;
    const auto index = qsizetype(it - starts.cbegin()) - 1;
    return day < ends[size_t(index)] ? index : -1;
}

QList<Column> planFor(Period period, const QDateTime &now, const std::vector<Context::Fact> &scoped)
{
    return planColumns(period, now.toLocalTime().date(), period == Period::all ? firstDayOf(scoped) : 0);
}

} // namespace

QList<Context::BucketSpec> Context::plan(Period period, const QDateTime &now,
                                         const std::vector<Fact> &scoped) const
{
    QList<BucketSpec> specs;
    for (const Column &c : planFor(period, now, scoped))
        specs.append({c.label, c.start.startOfDay(), c.end.startOfDay()});
    return specs;
}

QList<Context::BucketSpec> Context::bucketPlan(Period period, const QDateTime &now) const
{
    return plan(period, now, scoped(period, now));
}

QList<TimeBucket> Context::buildBuckets(Period period, const QDateTime &now, const std::vector<Fact> &scoped,
                                        TimeGrouping grouping) const
{
    const QList<Column> plan = planFor(period, now, scoped);
    std::vector<qint64> starts;
    std::vector<qint64> ends;
    for (const Column &c : plan) {
        starts.push_back(c.start.toJulianDay());
        ends.push_back(c.end.toJulianDay());
    }

    const bool byApp = grouping == TimeGrouping::apps;
    const qsizetype ids = byApp ? m_appKeys.size() : m_projectKeys.size();
    PairSums sums(plan.size(), ids);
    std::vector<qint64> totals(size_t(plan.size()), 0);
    for (const Fact &f : scoped) {
        if (f.seconds <= 0 || f.day == SessionLog::kNoDay)
            continue;
        const qsizetype column = columnOf(starts, ends, f.day);
        if (column < 0)
            continue;
        const qint32 id = byApp ? m_appSlots[size_t(f.app)].key : m_projectOfName[size_t(f.name)];
        sums.add(qint32(column), id, f.seconds);
        totals[size_t(column)] = addSaturating(totals[size_t(column)], f.seconds);
    }

    QList<TimeBucket> buckets;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        TimeBucket b{int(i), plan[i].label, totals[size_t(i)], {}};
        sums.forEachInRow(qint32(i), ids, [&](qint32 id, qint64 seconds) {
            b.perEntity.insert(byApp ? "app:"_L1 + m_appKeys[id] : m_projectKeys[id], seconds);
        });
        buckets.append(std::move(b));
    }
    return buckets;
}

} // namespace TimeAggregator
