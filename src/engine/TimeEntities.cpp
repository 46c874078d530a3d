#include "engine/AppBadge.h"
#include "engine/PairSums.h"
#include "engine/TimeAggregator.h"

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
        if (lastAtTie(a) != lastAtTie(b))
            return lastAtTie(b);
        if (a.name != b.name)
            return a.name < b.name;
        return id(a) < id(b);
    });
}

template<typename T, typename Id>
void sortBySeconds(QList<T> &items, Id id)
{
    sortBySeconds(items, id, [](const T &) { return false; });
}

} // namespace

template<typename F>
void Context::forEachFact(F &&f) const
{
    for (const SessionLog::UnitRecord &u : m_log->units)
        f(Fact{u.seconds, m_log->dayOf(u.date), appSlotOf(u.app), nameSlotOf(u.name)});
    if (m_liveFact)
        f(*m_liveFact);
}

std::vector<Context::Fact> Context::scoped(Period period, const QDateTime &now) const
{
    const auto [start, end] = PeriodFilter::bounds(period, now);
    const qint64 first = start.date().toJulianDay();
    const qint64 last = end.date().toJulianDay(); // exclusive
    std::vector<Fact> facts;
    facts.reserve(m_log->units.size() + 1);
    forEachFact([&](const Fact &fact) {
        if (period == Period::all || (fact.day != SessionLog::kNoDay && fact.day >= first && fact.day < last))
            facts.push_back(fact);
    });
    return facts;
}

TimeAggregate Context::aggregate(Period period, TimeGrouping grouping, const QDateTime &now) const
{
    const std::vector<Fact> facts = scoped(period, now);
    TimeAggregate result;
    result.grouping = grouping;
    result.period = period;
    result.entities = grouping == TimeGrouping::apps ? appEntities(facts) : projectEntities(facts);
    for (const TimeEntity &e : result.entities)
        result.total = addSaturating(result.total, e.seconds);
    result.buckets = buildBuckets(period, now, facts, grouping);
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

QList<TimeEntity> Context::appEntities(const std::vector<Fact> &scoped) const
{
    const qsizetype keys = m_appKeys.size();
    const qsizetype projects = m_projectKeys.size();
    std::vector<qint64> keyTotal(size_t(keys), 0);
    std::vector<qint64> formTotal(size_t(m_forms.size()), 0);
    std::vector<qint32> keyName(size_t(keys), -1);
    // Each app's distinct names, counted as first met: a bit per (app, name) stays
    // small where a table of sums over tens of thousands of names would not.
    const size_t nameSlots = m_projectOfName.size();
    std::vector<bool> keyNameSeen(size_t(keys) * nameSlots, false);
    std::vector<qint64> keyNameCount(size_t(keys), 0);
    PairSums keyProjects(keys, projects);
    PairSums projectApps(projects, keys);

    for (const Fact &f : scoped) {
        if (f.seconds <= 0)
            continue;
        const AppSlot slot = m_appSlots[size_t(f.app)];
        const qint32 project = m_projectOfName[size_t(f.name)];
        keyTotal[size_t(slot.key)] = addSaturating(keyTotal[size_t(slot.key)], f.seconds);
        if (m_nameCounts[size_t(f.name)]) {
            const size_t seen = size_t(slot.key) * nameSlots + size_t(f.name);
            if (!keyNameSeen[seen]) {
                keyNameSeen[seen] = true;
                ++keyNameCount[size_t(slot.key)];
            }
        }
        keyProjects.add(slot.key, project, f.seconds);
        projectApps.add(project, slot.key, f.seconds);
        formTotal[size_t(slot.form)] = addSaturating(formTotal[size_t(slot.form)], f.seconds);
        qint32 &name = keyName[size_t(slot.key)];
        if (name < 0 || formTotal[size_t(slot.form)] >= formTotal[size_t(name)])
            name = slot.form;
    }

    std::vector<std::optional<ColorToken>> projectColor(static_cast<size_t>(projects));
    const auto colorOfProject = [&](qint32 project) {
        auto &color = projectColor[size_t(project)];
        if (!color)
            color = sharesOf(project, projectApps, m_appKeys).value(0).color;
        return *color;
    };

    QList<TimeEntity> entities;
    for (qint32 k = 0; k < keys; ++k) {
        if (keyTotal[size_t(k)] < 1)
            continue;
        TimeEntity e;
        const QString &key = m_appKeys[k];
        e.id = "app:"_L1 + key;
        e.name = m_forms[keyName[size_t(k)]];
        e.seconds = keyTotal[size_t(k)];
        e.isApp = true;
        e.allTimeSeconds = e.seconds;
        e.sessionCount = keyNameCount[size_t(k)];
        const auto style = AppBadge::style(e.name);
        e.baseColor = key != otherAppKey && style ? ColorToken::fixedColor(style->color.rgb()) : ColorToken::hint();
        e.initials = style ? style->code : rawInitials(e.name);
        e.apps = {AppShare{key, e.name, e.baseColor, e.seconds}};
        keyProjects.forEachInRow(k, projects, [&](qint32 project, qint64 seconds) {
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

QList<TimeEntity> Context::projectEntities(const std::vector<Fact> &scoped) const
{
    const qsizetype projects = m_projectKeys.size();
    std::vector<qint64> total(size_t(projects), 0);
    std::vector<qint64> allTime(size_t(projects), 0);
    std::vector<qint64> sessions(size_t(projects), 0);
    std::vector<bool> nameSeen(m_projectOfName.size(), false);
    PairSums projectApps(projects, m_appKeys.size());

    for (const Fact &f : scoped) {
        if (f.seconds <= 0)
            continue;
        const qint32 project = m_projectOfName[size_t(f.name)];
        total[size_t(project)] = addSaturating(total[size_t(project)], f.seconds);
        if (m_nameCounts[size_t(f.name)] && !nameSeen[size_t(f.name)]) {
            nameSeen[size_t(f.name)] = true;
            ++sessions[size_t(project)];
        }
        projectApps.add(project, m_appSlots[size_t(f.app)].key, f.seconds);
    }
    forEachFact([&](const Fact &f) {
        if (f.seconds > 0) {
            qint64 &sum = allTime[size_t(m_projectOfName[size_t(f.name)])];
            sum = addSaturating(sum, f.seconds);
        }
    });

    QList<TimeEntity> entities;
    for (qint32 p = 0; p < projects; ++p) {
        if (total[size_t(p)] < 1)
            continue;
        TimeEntity e;
        e.id = m_projectKeys[p];
        e.seconds = total[size_t(p)];
        e.sessionCount = sessions[size_t(p)];
        e.apps = sharesOf(p, projectApps, m_appKeys);
        for (const AppShare &share : std::as_const(e.apps))
            e.breakdown.append({share.key, share.name, share.color, share.seconds});
        e.allTimeSeconds = allTime[size_t(p)];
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
    sortBySeconds(entities, [](const TimeEntity &e) { return e.id; },
                  [](const TimeEntity &e) { return e.isUnassigned; });
    dedupeInitials(entities);
    return entities;
}

} // namespace TimeAggregator
