/*
 * Turns an entity and its period into the words and numbers the companion card shows. Money and
 * hours go through DashboardTexts::roundedWhole, which yields nothing for values that do not fit,
 * and budgetFacts then shows a dash. plannedInView is the shared gate for both the budget facts
 * and the inspect link, so the Unassigned group gets neither.
 */
#include "dashboard/CompanionTexts.h"

#include "dashboard/DashboardTexts.h"
#include "data/DurationText.h"

#include <QLocale>
#include <cmath>

namespace CompanionTexts {

namespace {
const QString kDash = QStringLiteral("\u2014");
}

int percent(qint64 seconds, qint64 periodTotal)
{
    if (periodTotal < 1)
        return 0;
    const double pct = double(seconds) / double(periodTotal) * 100.0;
    // Converting a double outside int's range is undefined, so such values become 0 before the
    // cast.
    if (!std::isfinite(pct) || std::abs(pct) > 1e9)
        return 0;
    // 1999 s of 3000 s is 66.6% and shows as 66.
    return int(pct); // toward zero
}

QString periodPhrase(Period period)
{
    switch (period) {
    case Period::today: return QStringLiteral("today");
    case Period::week: return QStringLiteral("this week");
    case Period::month: return QStringLiteral("this month");
    case Period::year: return QStringLiteral("this year");
    case Period::all: break;
    }
    return QStringLiteral("all time");
}

QString kindLabel(const TimeEntity &entity)
{
    return entity.isApp ? QStringLiteral("APP") : QStringLiteral("PROJECT");
}

QString breakdownTitle(const TimeEntity &entity)
{
    return entity.isApp ? QStringLiteral("Time by project") : QStringLiteral("Time by app");
}

QString shareLine(const TimeEntity &entity, qint64 periodTotal, Period period)
{
    return QString::number(percent(entity.seconds, periodTotal)) + QStringLiteral("% of ") + periodPhrase(period)
        + QStringLiteral(" \u00B7 ") + DashboardTexts::countOf(entity.sessionCount, QStringLiteral("session"));
}

std::optional<QString> money(double amount)
{
    const std::optional<qint64> whole = DashboardTexts::roundedWhole(amount);
    if (!whole)
        return std::nullopt;
    return QStringLiteral("$") + QLocale().toString(*whole);
}

std::optional<QString> hours(double hours)
{
    const std::optional<qint64> seconds = DashboardTexts::roundedWhole(hours * 3600.0);
    if (!seconds)
        return std::nullopt;
    return formatHM(*seconds);
}

std::optional<PlannedProject> plannedInView(const TimeEntity &entity)
{
    if (entity.isUnassigned)
        return std::nullopt;
    return entity.planned;
}

// Uses all-time seconds, not the period's. With a price of 1000 and 36000 s tracked, that is 10 h
// and a rate of $100/hr.
std::optional<std::pair<Fact, Fact>> budgetFacts(const TimeEntity &entity)
{
    const std::optional<PlannedProject> planned = plannedInView(entity);
    if (!planned || !planned->price)
        return std::nullopt;
    const double tracked = double(entity.allTimeSeconds) / 3600.0;
    // The dash stays when nothing is tracked yet, which also avoids dividing by zero, or when the
    // rate cannot be shown as money.
    Fact rate{kDash, QStringLiteral("Effective \u00B7 all time")};
    if (tracked > 0)
        if (const std::optional<QString> m = money(*planned->price / tracked))
            rate.value = *m + QStringLiteral("/hr");
    Fact estimate;
    const std::optional<double> estimated = planned->estimatedHours;
    // A missing, zero or negative estimate falls through to the plain tracked time.
    if (estimated && *estimated > 0) {
        const double diff = *estimated - tracked;
        estimate.value = hours(std::abs(diff)).value_or(kDash);
        // With 20 h estimated, 15 h tracked shows 5 h left and 25 h shows 5 h over. The label
        // carries the sign, so the value is formatted from the absolute difference; an exact match
        // counts as left.
        estimate.label = diff < 0 ? QStringLiteral("Over estimate") : QStringLiteral("Left \u00B7 all time");
    } else {
        estimate.value = hours(tracked).value_or(kDash);
        estimate.label = QStringLiteral("Tracked \u00B7 all time");
    }
    return std::pair{rate, estimate};
}

QList<qreal> sliceWidths(const QList<BreakdownSlice> &slices, qreal available)
{
    qint64 total = 0;
    for (const BreakdownSlice &slice : slices)
        total += slice.seconds;
    // Keeps the division below defined when the list's seconds add up to zero; slices of 0 s then
    // get the 2 px minimum.
    total = std::max<qint64>(total, 1);
    QList<qreal> widths;
    // Slices of 1800 s and 5400 s in 200 px become 50 and 150 px.
    for (const BreakdownSlice &slice : slices)
        widths.append(std::max(2.0, available * double(slice.seconds) / double(total)));
    return widths;
}

} // namespace CompanionTexts
