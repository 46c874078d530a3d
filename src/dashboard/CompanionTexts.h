#pragma once

#include "data/Period.h"
#include "engine/TimeResults.h"

#include <QString>
#include <optional>

// The companion card's figures, from its inputs alone.
namespace CompanionTexts {

struct Fact
{
    QString value;
    QString label;
    bool operator==(const Fact &) const = default;
};

int percent(qint64 seconds, qint64 periodTotal); // truncated; 0 for an empty period
QString periodPhrase(Period period);             // "this week"
QString kindLabel(const TimeEntity &entity);     // "APP" / "PROJECT"
QString breakdownTitle(const TimeEntity &entity);
// "42% of this week · 3 sessions"
QString shareLine(const TimeEntity &entity, qint64 periodTotal, Period period);

// "$1,250": halves away from zero, grouped as the default locale groups; none for
// a value that is not finite or does not fit.
std::optional<QString> money(double amount);
// Hours as "2h 00m": rounded to the whole second first, so 1.9999 h is 2h 00m.
std::optional<QString> hours(double hours);

// The planned project the card can open: none for the Unassigned group.
std::optional<PlannedProject> plannedInView(const TimeEntity &entity);
// Effective rate and estimate facts, shown only for a planned project with a price.
std::optional<std::pair<Fact, Fact>> budgetFacts(const TimeEntity &entity);

// Slice widths of the breakdown bar: proportional, at least 2 px each.
QList<qreal> sliceWidths(const QList<BreakdownSlice> &slices, qreal available);

} // namespace CompanionTexts
