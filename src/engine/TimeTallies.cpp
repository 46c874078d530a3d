/*
 * Adds up a period's units in one pass into tables by project, app key and chart column. The
 * columns are planned first, then the tables are sized, then each unit of the log and last the
 * live one goes through tally. The tables are indexed by the numbers the context bound earlier, so
 * binding must be complete before the first call. The result is cached for one period and day.
 */
#include "engine/TimeTallies.h"

namespace TimeAggregator {

namespace {

void add(qint64 &sum, qint64 seconds)
{
    sum = addSaturating(sum, seconds);
}

// The column holding a day: the first whose start is at or before it and whose end is after it.
qint32 columnOf(const std::vector<qint64> &starts, const std::vector<qint64> &ends, qint64 day)
{
    // The starts must ascend. With starts 10 and 17 and ends 17 and 24, day 17 gives column 1, day
    // 9 gives none because it precedes every start, and day 24 gives none because the ends are
    // exclusive.
    const auto it = std::upper_bound(starts.cbegin(), starts.cend(), day);
    if (it == starts.cbegin())
        return -1;
    const auto index = qint32(it - starts.cbegin()) - 1;
    return day < ends[size_t(index)] ? index : -1;
}

} // namespace

// The returned reference lasts until a call with another period or day replaces the cached
// tallies.
const Context::Tallies &Context::tallies(Period period, const QDateTime &now) const
{
    const QDate today = now.toLocalTime().date();
    if (m_tallies && m_tallies->period == period && m_tallies->today == today)
        return *m_tallies;
    m_tallies.reset();
    auto t = std::make_shared<Tallies>();
    t->period = period;
    t->today = today;
    // Must come before the columns are counted below, which reads the labels it fills.
    planColumns(*t);

    const qsizetype projects = m_projectKeys.size();
    const qsizetype keys = m_appKeys.size();
    const qsizetype columns = t->labels.size();
    const size_t nameSlots = m_projectOfName.size();
    t->projectTotal.assign(size_t(projects), 0);
    t->projectAllTime.assign(size_t(projects), 0);
    t->projectSessions.assign(size_t(projects), 0);
    t->projectApps = PairSums(projects, keys);
    t->keyTotal.assign(size_t(keys), 0);
    t->formTotal.assign(size_t(m_forms.size()), 0);
    // -1 means no form chosen yet, since 0 is a valid form.
    t->keyForm.assign(size_t(keys), -1);
    t->keySessions.assign(size_t(keys), 0);
    t->keyProjects = PairSums(keys, projects);
    t->nameSeen.assign(nameSlots, false);
    // A bit per (app, name) stays small where a table of sums over tens of thousands
    // of names would not.
    t->keyNameSeen.assign(size_t(keys) * nameSlots, false);
    t->columnTotal.assign(size_t(columns), 0);
    t->columnApps = PairSums(columns, keys);
    t->columnProjects = PairSums(columns, projects);

    // Each date's column, looked up once for all its units.
    std::vector<qint32> columnOfDate(size_t(m_log->dates.size()));
    for (size_t d = 0; d < columnOfDate.size(); ++d)
        columnOfDate[d] = columnOf(t->starts, t->ends, m_log->dayOfDate[d]);
    const auto [start, end] = PeriodFilter::bounds(period, now);
    const qint64 first = start.date().toJulianDay();
    const qint64 last = end.date().toJulianDay(); // exclusive
    // Units without a day are in scope for Period::all only.
    const auto inScope = [&](qint32 day) {
        return period == Period::all || (day != SessionLog::kNoDay && day >= first && day < last);
    };
    for (const SessionLog::UnitRecord &u : m_log->units) {
        // A unit without time must not make its name count as a session either.
        if (u.seconds <= 0)
            continue;
        const qint32 day = m_log->dayOf(u.date);
        // Units outside the period are passed on too, because the all-time sums need them.
        tally(*t, Fact{u.seconds, day, appSlotOf(u.app), nameSlotOf(u.name)}, inScope(day),
              u.date == SessionLog::kAbsent ? -1 : columnOfDate[size_t(u.date)]);
    }
    if (m_liveFact && m_liveFact->seconds > 0)
        tally(*t, *m_liveFact, inScope(m_liveFact->day), columnOf(t->starts, t->ends, m_liveFact->day));
    m_tallies = std::move(t);
    return *m_tallies;
}

void Context::tally(Tallies &t, const Fact &f, bool inScope, qint32 column) const
{
    const qint32 project = m_projectOfName[size_t(f.name)];
    // Added before the scope check, as this sum ignores the period.
    add(t.projectAllTime[size_t(project)], f.seconds);
    if (!inScope)
        return;
    const AppSlot slot = m_appSlots[size_t(f.app)];
    add(t.projectTotal[size_t(project)], f.seconds);
    add(t.keyTotal[size_t(slot.key)], f.seconds);
    // Sessions are counted as different names, not units. Three units named "Draft" in one
    // project, spread over two apps, add 1 to the project and 1 to each app.
    if (m_nameCounts[size_t(f.name)]) {
        if (!t.nameSeen[size_t(f.name)]) {
            t.nameSeen[size_t(f.name)] = true;
            ++t.projectSessions[size_t(project)];
        }
        // The position in a flattened table with one row per key: with 50 name slots, key 2 and
        // name 7 give 107.
        const size_t seen = size_t(slot.key) * m_projectOfName.size() + size_t(f.name);
        if (!t.keyNameSeen[seen]) {
            t.keyNameSeen[seen] = true;
            ++t.keySessions[size_t(slot.key)];
        }
    }
    t.projectApps.add(project, slot.key, f.seconds);
    t.keyProjects.add(slot.key, project, f.seconds);
    add(t.formTotal[size_t(slot.form)], f.seconds);
    qint32 &form = t.keyForm[size_t(slot.key)];
    // Picks the written form with the most time to name the key. Totals only grow, so only the
    // form just added to can take the lead, and comparing it alone is enough. At a tie the later
    // one wins: 60 seconds of "Code", then 60 of "code", give "code".
    if (form < 0 || t.formTotal[size_t(slot.form)] >= t.formTotal[size_t(form)])
        form = slot.form;
    // A fact in scope may have no column, such as an undated unit under Period::all. It then
    // counts in the totals but not in the chart.
    if (column >= 0) {
        t.columnApps.add(column, slot.key, f.seconds);
        t.columnProjects.add(column, project, f.seconds);
        add(t.columnTotal[size_t(column)], f.seconds);
    }
}

} // namespace TimeAggregator
