/*
 * Converts groupings to and from their fixed texts and hashes the result types. Each hash passes
 * its seed through the fields in turn, so that lists and optional parts build on what came before.
 */
#include "engine/TimeResults.h"

#include "platform/EnumText.h"

namespace TimeGroupingInfo {

namespace {
// One table serves both directions, so the two conversions cannot disagree.
constexpr EnumName<TimeGrouping> kNames[] = {{TimeGrouping::apps, u"apps"}, {TimeGrouping::projects, u"projects"}};
}

QString rawValue(TimeGrouping grouping)
{
    return EnumText::text(kNames, grouping);
}

std::optional<TimeGrouping> fromRawValue(const QString &raw)
{
    return EnumText::value(kNames, raw);
}

} // namespace TimeGroupingInfo

size_t qHash(const AppShare &s, size_t seed)
{
    return qHashMulti(seed, s.key, s.name, s.color, s.seconds);
}

size_t qHash(const BreakdownSlice &s, size_t seed)
{
    return qHashMulti(seed, s.id, s.name, s.color, s.seconds);
}

// The lists are hashed in order, since their equality depends on order too. A planned project is
// mixed in only if there is one.
size_t qHash(const TimeEntity &e, size_t seed)
{
    seed = qHashMulti(seed, e.id, e.name, e.initials, e.seconds, e.sessionCount, e.isApp, e.isUnassigned,
                      e.baseColor, e.allTimeSeconds);
    seed = qHashRange(e.apps.cbegin(), e.apps.cend(), seed);
    seed = qHashRange(e.breakdown.cbegin(), e.breakdown.cend(), seed);
    return e.planned ? qHash(*e.planned, seed) : seed;
}

size_t qHash(const TimeBucket &b, size_t seed)
{
    // Order-independent over the map, as its equality is.
    size_t mapHash = 0;
    for (auto it = b.perEntity.cbegin(); it != b.perEntity.cend(); ++it)
        mapHash += qHashMulti(0, it.key(), it.value());
    return qHashMulti(seed, b.id, b.label, b.total, mapHash);
}

size_t qHash(const DashboardSummary &s, size_t seed)
{
    return qHashMulti(seed, s.total, s.billable, s.projectsWorked, s.sessionCount);
}

size_t qHash(const NextSteps &n, size_t seed)
{
    seed = qHashMulti(seed, n.unassignedCount);
    // Hashes only some fields, with an absent total counted as 0.0. Records that differ elsewhere
    // may share a hash, and equality still tells them apart.
    for (const InvoiceRecord &r : n.unpaidInvoices)
        seed = qHashMulti(seed, r.compoundKey(), r.status.value_or(QString()), r.total.value_or(0.0));
    return seed;
}
