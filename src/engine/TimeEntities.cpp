/*
 * Turns the tallies of a period into the list of apps or projects to show, with their shares,
 * colours and initials. The tallies are cached in the context, so asking for both groupings of the
 * same period and day adds up the units once. An entity is made only for a key or project with at
 * least one second in the period. Each list is sorted before its initials are made unique, because
 * the numbering follows the display order.
 */
#include "engine/AppBadge.h"
#include "engine/PairSums.h"
#include "engine/TimeTallies.h"

using namespace Qt::StringLiterals;

namespace TimeAggregator {

namespace {

// Most seconds first; equal seconds by name, then id, so that ties come out the same every time.
// lastAtTie(x) puts x after the others of equal seconds.
template<typename T, typename Id, typename Last>
void sortBySeconds(QList<T> &items, Id id, Last lastAtTie)
{
    std::sort(items.begin(), items.end(), [&](const T &a, const T &b) {
        if (a.seconds != b.seconds)
            return a.seconds > b.seconds;
        // If just one of the two is to go last, a comes first exactly when b is that one.
        if (lastAtTie(a) != lastAtTie(b))
            return lastAtTie(b);
        if (a.name != b.name)
            return a.name < b.name;
        // std::sort is not stable, so without the id two items of equal seconds and name could
        // change places between runs.
        return id(a) < id(b);
    });
}

template<typename T, typename Id>
void sortBySeconds(QList<T> &items, Id id)
{
    sortBySeconds(items, id, [](const T &) { return false; });
}

} // namespace

TimeAggregate Context::aggregate(Period period, TimeGrouping grouping, const QDateTime &now) const
{
    // The reference points into the cache behind m_tallies, so nothing below may ask for another
    // period or day while it is in use.
    const Tallies &t = tallies(period, now);
    TimeAggregate result;
    result.grouping = grouping;
    result.period = period;
    result.entities = grouping == TimeGrouping::apps ? appEntities(t) : projectEntities(t);
    // Summed from the entities themselves, so the total agrees with the list shown beneath it.
    for (const TimeEntity &e : result.entities)
        result.total = addSaturating(result.total, e.seconds);
    result.buckets = buildBuckets(t, grouping);
    return result;
}

namespace {

// A project's seconds per app key, as shares in display order; the first one leads
// and gives the project its colour.
QList<AppShare> sharesOf(qint32 project, const PairSums &projectApps, const QStringList &appKeys)
{
    QList<AppShare> shares;
    projectApps.forEachInRow(project, appKeys.size(), [&](qint32 key, qint64 seconds) {
        const QString name = Context::appDisplayForKey(appKeys[key]);
        shares.append({appKeys[key], name, Context::appColor(appKeys[key], name), seconds});
    });
    sortBySeconds(shares, [](const AppShare &s) { return s.key; });
    return shares;
}

} // namespace

// Builds one entity per app key, with the time split by project. A project's slice has the colour
// of the project's leading app, as projectEntities gives it, so a project looks the same in both
// groupings.
QList<TimeEntity> Context::appEntities(const Tallies &t) const
{
    const qsizetype keys = m_appKeys.size();
    const qsizetype projects = m_projectKeys.size();
    // Filled on first need: a colour takes building and sorting the project's shares, and one
    // project may appear under many apps.
    std::vector<std::optional<ColorToken>> projectColor(static_cast<size_t>(projects));
    const auto colorOfProject = [&](qint32 project) {
        auto &color = projectColor[size_t(project)];
        if (!color)
            color = sharesOf(project, t.projectApps, m_appKeys).value(0).color;
        return *color;
    };

    QList<TimeEntity> entities;
    for (qint32 k = 0; k < keys; ++k) {
        // The skip also protects the form lookup below: keyForm holds -1 until time has been
        // tallied for the key.
        if (t.keyTotal[size_t(k)] < 1)
            continue;
        TimeEntity e;
        const QString &key = m_appKeys[k];
        e.id = "app:"_L1 + key;
        e.name = m_forms[t.keyForm[size_t(k)]];
        e.seconds = t.keyTotal[size_t(k)];
        e.isApp = true;
        // Apps carry the period's seconds here; a sum over all time is tallied for projects only.
        e.allTimeSeconds = e.seconds;
        e.sessionCount = t.keySessions[size_t(k)];
        const auto style = AppBadge::style(e.name);
        // The Other bucket keeps the neutral colour even if its name has a badge style.
        e.baseColor = key != otherAppKey && style ? ColorToken::fixedColor(style->color.rgb()) : ColorToken::hint();
        e.initials = style ? style->code : rawInitials(e.name);
        e.apps = {AppShare{key, e.name, e.baseColor, e.seconds}};
        t.keyProjects.forEachInRow(k, projects, [&](qint32 project, qint64 seconds) {
            // Project 0 has no planned project to take a name from, so its slice gets a fixed id
            // and text.
            if (project == 0)
                e.breakdown.append({unassignedKey, u"Unassigned"_s, ColorToken::hint(), seconds});
            else
                e.breakdown.append({m_projectKeys[project], m_planned.value(m_projectKeys[project]).name,
                                    colorOfProject(project), seconds});
        });
        sortBySeconds(e.breakdown, [](const BreakdownSlice &s) { return s.id; });
        entities.append(std::move(e));
    }
    sortBySeconds(entities, [](const TimeEntity &e) { return e.id; });
    dedupeInitials(entities);
    return entities;
}

// Builds one entity per project, with the time split by app. The breakdown repeats the sorted
// shares, so its first slice is the app that gives the project its colour.
QList<TimeEntity> Context::projectEntities(const Tallies &t) const
{
    const qsizetype projects = m_projectKeys.size();
    QList<TimeEntity> entities;
    for (qint32 p = 0; p < projects; ++p) {
        if (t.projectTotal[size_t(p)] < 1)
            continue;
        TimeEntity e;
        e.id = m_projectKeys[p];
        e.seconds = t.projectTotal[size_t(p)];
        e.sessionCount = t.projectSessions[size_t(p)];
        e.apps = sharesOf(p, t.projectApps, m_appKeys);
        for (const AppShare &share : std::as_const(e.apps))
            e.breakdown.append({share.key, share.name, share.color, share.seconds});
        e.allTimeSeconds = t.projectAllTime[size_t(p)];
        if (p == 0) {
            e.name = u"Unassigned"_s;
            e.initials = u"UN"_s;
            e.baseColor = ColorToken::hint();
            e.isUnassigned = true;
        } else {
            e.planned = m_planned.value(e.id);
            e.name = e.planned->name;
            e.initials = rawInitials(e.name);
            e.baseColor = e.apps.value(0).color;
        }
        entities.append(std::move(e));
    }
    // Unassigned goes last only among equals. With 900 seconds it stands above a project with 600;
    // with 600 each, the project comes first.
    sortBySeconds(entities, [](const TimeEntity &e) { return e.id; },
                  [](const TimeEntity &e) { return e.isUnassigned; });
    dedupeInitials(entities);
    return entities;
}

} // namespace TimeAggregator
