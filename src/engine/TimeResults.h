/*
 * Holds the results of the aggregation as plain values that can be copied, compared and mostly
 * hashed. A TimeAggregate is one grouping of one period: its entities split the time by app or
 * project, and its buckets split it by chart column. Equality covers all the fields of a struct,
 * so a field added to one takes part in comparisons at once, while its hash is written by hand.
 */
#pragma once

#include "data/InvoiceRecord.h"
#include "data/Period.h"
#include "engine/ColorToken.h"
#include "data/PlannedProject.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The figures the dashboard draws, as plain values. Durations are whole seconds.
enum class TimeGrouping { apps, projects };

namespace TimeGroupingInfo {
// A new enumerator needs an entry here and in the name table of TimeResults.cpp.
inline constexpr TimeGrouping allCases[] = {TimeGrouping::apps, TimeGrouping::projects};
QString rawValue(TimeGrouping grouping);
std::optional<TimeGrouping> fromRawValue(const QString &raw); // exact texts only
}

struct AppShare
{
    QString key; // the app key
    QString name;
    ColorToken color;
    qint64 seconds = 0;

    bool operator==(const AppShare &) const = default;
};

// One part of an entity's time, seen from the other grouping: an app is split by project, and a
// project by app.
struct BreakdownSlice
{
    QString id; // apps grouping: a project key; projects grouping: an app key
    QString name;
    ColorToken color;
    qint64 seconds = 0;

    bool operator==(const BreakdownSlice &) const = default;
};

struct TimeEntity
{
    // Apps have "app:" before their key, which keeps them apart from project keys.
    QString id;
    QString name;
    QString initials;
    qint64 seconds = 0;
    // Counts the different non-empty names met in the period, not the log's rows.
    qint64 sessionCount = 0;
    bool isApp = false;
    bool isUnassigned = false;
    ColorToken baseColor;
    // An app entity lists just itself here.
    QList<AppShare> apps;
    QList<BreakdownSlice> breakdown;
    // Set for projects other than Unassigned, and empty for apps.
    std::optional<PlannedProject> planned;
    // For a project, its time whatever the period; for an app, the same as seconds.
    qint64 allTimeSeconds = 0;

    bool operator==(const TimeEntity &) const = default;
};

struct TimeBucket
{
    int id = 0; // position, from 0
    QString label;
    qint64 total = 0;
    QHash<QString, qint64> perEntity; // only entities with time in the column

    bool operator==(const TimeBucket &) const = default;
};

struct TimeAggregate
{
    TimeGrouping grouping = TimeGrouping::projects;
    Period period = Period::all;
    QList<TimeEntity> entities; // display order
    qint64 total = 0;
    QList<TimeBucket> buckets; // time order

    bool operator==(const TimeAggregate &) const = default;
};

struct DashboardSummary
{
    qint64 total = 0;
    qint64 billable = 0;
    qint64 projectsWorked = 0;
    // Counts log rows and the live session, so it need not equal the sum of the entities' counts.
    qint64 sessionCount = 0;

    bool operator==(const DashboardSummary &) const = default;
};

struct NextSteps
{
    qint64 unassignedCount = 0;
    QList<InvoiceRecord> unpaidInvoices; // ledger order

    bool operator==(const NextSteps &) const = default;
};

size_t qHash(const AppShare &share, size_t seed = 0);
size_t qHash(const BreakdownSlice &slice, size_t seed = 0);
size_t qHash(const TimeEntity &entity, size_t seed = 0);
size_t qHash(const TimeBucket &bucket, size_t seed = 0);
size_t qHash(const DashboardSummary &summary, size_t seed = 0);
size_t qHash(const NextSteps &steps, size_t seed = 0);
