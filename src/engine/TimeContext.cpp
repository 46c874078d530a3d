/*
 * Turns a session log, the planned projects and the corrections into a context of small integer
 * ids, from which the dashboard's figures are added up. Names are bound to projects first, then
 * app texts and the live session's texts to slots, because the later steps read what the earlier
 * ones filled. A slot number equals the log's own index, with further slots appended for an absent
 * text and for a live text the log does not hold. The free functions at the end load a context for
 * a single answer.
 */
#include "engine/TimeAggregator.h"

#include "data/DayText.h"
#include "data/SaturatingAdd.h"
#include "engine/KeptLedger.h"
#include "engine/TextInterning.h"
#include "platform/Clock.h"
#include "data/PlannedProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "engine/TextScan.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace TimeAggregator {


Context Context::build(std::shared_ptr<const SessionLog> log, const QList<PlannedProject> &projects,
                       const ProjectAssignment::Corrections &corrections, const LiveSession &live,
                       const QDateTime &now, Kept *kept)
{
    Context c;
    // A null log is replaced by an empty one, so that the code below can dereference m_log without
    // a check.
    c.m_log = log ? std::move(log) : SessionLog::fromRows({});
    c.m_liveUnit = liveUnitOf(live, now);

    QList<ProjectAssignment::ProjectInput> projectInputs;
    projectInputs.reserve(projects.size());
    for (const PlannedProject &p : projects) {
        projectInputs.append(ProjectAssignment::ProjectInput::from(p));
        c.m_planned.insert(p.id, p);
    }
    DayText::LocalMidnights midnights;
    if (kept) {
        // The kept midnights are dropped when the system time zone changes, since the moment a
        // local day begins depends on the zone.
        if (const QByteArray zone = QTimeZone::systemTimeZoneId(); zone != kept->zone) {
            kept->midnights = {};
            kept->zone = zone;
        }
    }
    const quint64 rules = kept ? kept->matcher.rules(projectInputs, corrections) : 0;
    // With kept state, matching is skipped if rebindNames accepts the binding held under these
    // rules. Otherwise the names are resolved afresh and the result is kept for the next call.
    if (!kept || !c.rebindNames(*kept, rules, kept->midnights)) {
        const auto sessions = sessionInputs(*c.m_log, kept ? kept->midnights : midnights);
        c.bindNames(kept ? kept->matcher.resolve(projectInputs, sessions, corrections)
                         : ProjectAssignment::resolve(projectInputs, sessions, corrections));
        if (kept)
            c.keepBinding(*kept, rules);
    }
    c.bindApps(c.m_liveUnit ? c.m_liveUnit->app : std::nullopt);
    c.bindOtherNames(c.m_liveUnit ? c.m_liveUnit->project : std::nullopt);
    // A live unit has a project name, because liveUnitOf returns nothing without one, so *project
    // needs no check here. Its app may be absent.
    if (c.m_liveUnit) {
        // The default -2 marks a text the log does not hold, and the live text then has the last
        // slot, where the two bind calls above appended it. With 3 apps in the log, slot 3 is the
        // absent app and a new live app gets slot 4, the size 5 less 1.
        const auto logApp = c.m_liveUnit->app ? c.m_log->appIndex.value(*c.m_liveUnit->app, -2) : -2;
        const auto logName = c.m_log->nameIndex.value(*c.m_liveUnit->project, -2);
        c.m_liveFact = Fact{c.m_liveUnit->seconds, qint32(now.toLocalTime().date().toJulianDay()),
                            !c.m_liveUnit->app ? c.m_absentAppSlot
                                               : (logApp >= 0 ? logApp : qint32(c.m_appSlots.size()) - 1),
                            logName >= 0 ? logName : qint32(c.m_projectOfName.size()) - 1};
    }
    return c;
}

// Gives nothing without a live project name or before one whole second has passed. The elapsed
// time is dated as a whole to the local day of now.
std::optional<Unit> Context::liveUnitOf(const LiveSession &live, const QDateTime &now)
{
    const auto name = live.liveProject();
    if (!name)
        return std::nullopt;
    const qint64 elapsed = live.liveElapsedSeconds(now);
    if (elapsed < 1)
        return std::nullopt;
    return Unit{live.shortNLE(), name, DayText::format(now.toLocalTime().date()), elapsed};
}

// Gives each app text two ids: a key, shared by spellings that normalise alike, and a written
// form, the text to show. The order of the calls fixes the slot numbers: the log's apps first,
// then the absent app, then a live app new to the log. appSlotOf and the live fact in build rely
// on it.
void Context::bindApps(const std::optional<QString> &liveApp)
{
    QHash<QString, qint32> keyIndex;
    QHash<QString, qint32> formIndex;
    const auto bind = [&](const std::optional<QString> &app) {
        const QString key = appKey(app);
        // An absent app has the Other key, so *app is read only when there is a text.
        const QString form = key == otherAppKey ? u"Other"_s : TextScan::trimSpacesAndTabs(*app).toString();
        // A written form belongs to one key: "Other" as typed is not the Other bucket.
        const qint32 keyId = internText(keyIndex, m_appKeys, key);
        // The null character separates the two parts, so that "a" with "bc" and "ab" with "c" do
        // not give the same lookup text.
        qint32 formId = formIndex.value(key + QChar(0) + form, -1);
        if (formId < 0) {
            formId = qint32(m_forms.size());
            m_forms.append(form);
            formIndex.insert(key + QChar(0) + form, formId);
        }
        m_appSlots.push_back({keyId, formId});
    };
    for (const QString &app : m_log->apps)
        bind(app);
    m_absentAppSlot = qint32(m_appSlots.size());
    bind(std::nullopt);
    if (liveApp && !m_log->appIndex.contains(*liveApp))
        bind(liveApp);
}

// Completes the name slots. m_projectOfName must already hold one entry per log name, in log
// order, since it and m_nameCounts are read with the same slot number. An empty or absent name
// still gets its time added up, but does not count as a session.
void Context::bindOtherNames(const std::optional<QString> &liveName)
{
    m_nameCounts.clear();
    for (const QString &name : m_log->names)
        m_nameCounts.push_back(!name.isEmpty());
    const auto bind = [&](const QString *name) {
        const auto pid = name ? m_pidForName.constFind(*name) : m_pidForName.cend();
        // Project 0 is the unassigned one, so a name with no match lands there.
        m_projectOfName.push_back(pid == m_pidForName.cend() ? 0 : qint32(m_projectKeys.indexOf(*pid)));
        m_nameCounts.push_back(name && !name->isEmpty());
    };
    m_absentNameSlot = qint32(m_projectOfName.size());
    bind(nullptr);
    if (liveName && !m_log->nameIndex.contains(*liveName))
        bind(&*liveName);
}

// kAbsent is a marker and not a slot; other log indexes already are slot numbers.
qint32 Context::appSlotOf(qint32 logApp) const
{
    return logApp == SessionLog::kAbsent ? m_absentAppSlot : logApp;
}

qint32 Context::nameSlotOf(qint32 logName) const
{
    return logName == SessionLog::kAbsent ? m_absentNameSlot : logName;
}

// Puts the texts back in place of the log's ids, in log order, with the live unit last.
QList<Unit> Context::units() const
{
    QList<Unit> list;
    list.reserve(qsizetype(m_log->units.size()) + 1);
    const auto text = [](const QStringList &texts, qint32 id) {
        return id == SessionLog::kAbsent ? std::nullopt : std::optional<QString>(texts[id]);
    };
    for (const SessionLog::UnitRecord &u : m_log->units)
        list.append({text(m_log->apps, u.app), text(m_log->names, u.name), text(m_log->dates, u.date), u.seconds});
    if (m_liveUnit)
        list.append(*m_liveUnit);
    return list;
}

// Works on the log's rows and not on its units, because the billed mark is read per row. A live
// session adds to the total and the count but not to the billable time: rows of 600 billed and 300
// unbilled seconds with 60 live ones give total 960, billable 600 and 3 sessions.
DashboardSummary Context::summary(Period period, const QDateTime &now) const
{
    const auto [start, end] = PeriodFilter::bounds(period, now);
    const qint64 first = start.date().toJulianDay();
    const qint64 last = end.date().toJulianDay(); // exclusive
    DashboardSummary s;
    // One flag per project, so that a project met under several names or in many rows is counted
    // once.
    std::vector<bool> worked(m_projectKeys.size(), false);
    const auto work = [&](qint32 nameSlot) { worked[size_t(m_projectOfName[size_t(nameSlot)])] = true; };

    for (const SessionLog::RowRecord &row : m_log->rows) {
        // Rows without a usable day count for Period::all only, as they cannot be placed in a
        // bounded period.
        if (period != Period::all) {
            const qint32 day = m_log->dayOf(row.date);
            if (day == SessionLog::kNoDay || day < first || day >= last)
                continue;
        }
        s.total = addSaturating(s.total, row.seconds);
        if (row.billed)
            s.billable = addSaturating(s.billable, row.seconds);
        s.sessionCount += 1;
        if (row.name != SessionLog::kAbsent)
            work(row.name);
    }
    if (m_liveUnit) {
        s.total = addSaturating(s.total, m_liveUnit->seconds);
        s.sessionCount += 1;
        work(m_liveFact->name);
    }
    s.projectsWorked = std::count(worked.cbegin(), worked.cend(), true);
    return s;
}

NextSteps Context::nextSteps(const QList<InvoiceRecord> &invoices) const
{
    NextSteps steps;
    steps.unassignedCount = m_unassignedNames.size();
    for (const InvoiceRecord &invoice : invoices)
        if (!invoice.countsAsPaid())
            steps.unpaidInvoices.append(invoice);
    return steps;
}

// The same now measures the live session and bounds the period, so both see the same day.
DashboardSummary summary(Period period, const QDateTime &now, const LiveSession &live)
{
    return Context::load(now, live).summary(period, now);
}


TimeAggregate aggregate(Period period, TimeGrouping grouping, const QDateTime &now, const LiveSession &live)
{
    return Context::load(now, live).aggregate(period, grouping, now);
}


NextSteps nextSteps(const LiveSession &live)
{
    const QDateTime now = Clock::now();
    return Context::load(now, live).nextSteps(KeptLedger::records());
}


} // namespace TimeAggregator
