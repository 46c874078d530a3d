/*
 * Holds the wording and small rules of the card as plain functions without state. The mode
 * functions choose a text per mode, and the remaining ones work on the entity list: appsPresent
 * gathers the apps, colorKeyShown decides from that result whether they are listed, and find
 * resolves a selected id.
 */
#include "dashboard/YourTimeTexts.h"

#include "data/DurationText.h"

#include <QSet>
#include <algorithm>

namespace YourTimeTexts {

bool graphWide(int width)
{
    return width >= kWideGraphMinimum;
}

QString totalText(qint64 total)
{
    return formatHM(total);
}

QString hint(YourTimeMode mode)
{
    switch (mode) {
    case YourTimeMode::luminous: return QStringLiteral("Click a date or a name to inspect");
    case YourTimeMode::bars: return QStringLiteral("Click a bar to inspect");
    // Leaves the switch for the final return, which also answers for a value outside the enum. The
    // other mode functions do the same.
    case YourTimeMode::orbs: break;
    }
    return QStringLiteral("Hover for a peek \u00B7 Click to explore");
}

QString modeTitle(YourTimeMode mode)
{
    switch (mode) {
    case YourTimeMode::luminous: return QStringLiteral("Luminous graph");
    case YourTimeMode::bars: return QStringLiteral("Bar graph");
    case YourTimeMode::orbs: break;
    }
    return QStringLiteral("Floating orbs");
}

QString modeShortName(YourTimeMode mode)
{
    switch (mode) {
    case YourTimeMode::luminous: return QStringLiteral("Luminous");
    case YourTimeMode::bars: return QStringLiteral("Bars");
    case YourTimeMode::orbs: break;
    }
    return QStringLiteral("Orbs");
}

QString modeSymbol(YourTimeMode mode)
{
    switch (mode) {
    case YourTimeMode::luminous: return QStringLiteral("waveform.path");
    case YourTimeMode::bars: return QStringLiteral("chart.bar");
    case YourTimeMode::orbs: break;
    }
    return QStringLiteral("circle.circle");
}

QString pauseTitle(bool paused)
{
    return paused ? QStringLiteral("Resume motion") : QStringLiteral("Pause motion");
}

QList<AppShare> appsPresent(const QList<TimeEntity> &entities)
{
    QList<AppShare> kept;
    QSet<QString> seen;
    for (const TimeEntity &entity : entities)
        for (const AppShare &share : entity.apps)
            if (!seen.contains(share.key)) {
                // Later shares of a known app are dropped, not added up. If A has 10 seconds in
                // the first entity and 50 in the second, where B has 20, A stays at 10 and sorts
                // after B.
                seen.insert(share.key);
                kept.append(share);
            }
    // Stable, so apps with equal seconds keep the order in which they were met.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const AppShare &a, const AppShare &b) { return a.seconds > b.seconds; });
    return kept;
}

bool colorKeyShown(TimeGrouping grouping, YourTimeMode mode, const QList<AppShare> &apps)
{
    // The key needs all three: grouping by projects, a mode other than luminous, and at least one
    // app.
    return grouping == TimeGrouping::projects && mode != YourTimeMode::luminous && !apps.isEmpty();
}

// The result points into the given list, so it is valid only while that list lives unchanged. No
// id and an unknown id both give null.
const TimeEntity *find(const QList<TimeEntity> &entities, const std::optional<QString> &id)
{
    if (!id)
        return nullptr;
    for (const TimeEntity &entity : entities)
        if (entity.id == *id)
            return &entity;
    return nullptr;
}

} // namespace YourTimeTexts
