/*
 * Converts a period to its stored text and back through one name table, and picks the log rows
 * that fall inside a period. filter takes its range from bounds, so both share the local calendar
 * days and the Sunday week start. The moment counted as now is passed in, so no clock is read
 * here.
 */
#include "data/Period.h"

#include "data/DayText.h"
#include "platform/EnumText.h"

namespace PeriodInfo {

namespace {
constexpr EnumName<Period> kNames[] = {{Period::today, u"today"}, {Period::week, u"week"}, {Period::month, u"month"},
                                       {Period::year, u"year"},   {Period::all, u"all"}};
}

QString rawValue(Period period)
{
    return EnumText::text(kNames, period);
}

std::optional<Period> fromRawValue(const QString &raw)
{
    return EnumText::value(kNames, raw);
}

} // namespace PeriodInfo

namespace PeriodFilter {

std::pair<QDateTime, QDateTime> bounds(Period period, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    // The end is the next local midnight found by calendar; adding 24 hours would miss it on a day
    // when the clocks change.
    const QDateTime end = today.addDays(1).startOfDay();
    switch (period) {
    case Period::today:
        return {today.startOfDay(), end};
    case Period::week: {
        const int weekday = today.dayOfWeek() % 7; // Sunday 0 … Saturday 6
        // Qt numbers Monday 1 to Sunday 7, so Wednesday 14 May 2025 gives 3 and the week starts on
        // Sunday 11 May.
        return {today.addDays(-weekday).startOfDay(), end};
    }
    case Period::month:
        return {QDate(today.year(), today.month(), 1).startOfDay(), end};
    case Period::year:
        return {QDate(today.year(), 1, 1).startOfDay(), end};
    case Period::all:
        break;
    }
    return {QDate(1, 1, 1).startOfDay(), QDate(9999, 12, 31).startOfDay()};
}

QList<LogRow> filter(const QList<LogRow> &rows, Period period, const QDateTime &now)
{
    // Returned whole, with the rows that have no date or an unreadable one, which the loop below
    // drops.
    if (period == Period::all)
        return rows;
    const auto [start, end] = bounds(period, now);
    // Compare days, not instants: a day's midnight lies in [start, end) exactly when
    // the day lies in [first day, last day], and dates avoid per-row time-zone lookups.
    const QDate first = start.date();
    // The end is exclusive, so the last day inside is the one before it.
    const QDate last = end.date().addDays(-1);
    QList<LogRow> kept;
    for (const LogRow &row : rows) {
        if (!row.date)
            continue;
        const auto day = DayText::parse(*row.date);
        if (day && *day >= first && *day <= last)
            kept.append(row);
    }
    return kept;
}

} // namespace PeriodFilter
