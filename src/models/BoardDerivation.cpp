/*
 * Computes everything the projects board shows from one set of stored inputs and one session log.
 * Reading the stores is kept apart from derive, which works only on what it is handed. There,
 * projects are sorted first, sessions are then resolved to projects or left unassigned, and the
 * summaries, totals, comparison and inbox are built from that result. Name ids of the log tie the
 * steps together, as they index its names, its figures and the seconds per application alike.
 */
#include "models/BoardDerivation.h"

#include "data/ClientProfilesStore.h"
#include "data/DayText.h"
#include "data/PlannedProjectsStore.h"
#include "data/ProjectsStore.h"
#include "data/SaturatingAdd.h"
#include "engine/ProjectAssignment.h"
#include "engine/SessionLog.h"
#include "engine/KeptLedger.h"
#include "style/BrandHex.h"

namespace {

// Per session name, its applications' seconds in the order first met.
using AppSeconds = std::vector<std::pair<qint32, qint64>>;

// The outer index is the name id. Rows without a name, without an application or with an empty
// application text add nothing, so a session may end with an empty list.
std::vector<AppSeconds> appSecondsByName(const SessionLog &log)
{
    std::vector<AppSeconds> byName(log.names.size());
    for (const SessionLog::RowRecord &row : log.rows) {
        if (row.name == SessionLog::kAbsent || row.app == SessionLog::kAbsent || log.apps[row.app].isEmpty())
            continue;
        AppSeconds &apps = byName[size_t(row.name)];
        // A linear search keeps the applications in the order first met, which dominantApp relies
        // on for ties.
        auto it = std::find_if(apps.begin(), apps.end(), [&row](const auto &entry) { return entry.first == row.app; });
        if (it == apps.end())
            apps.emplace_back(row.app, row.seconds);
        else
            it->second = addSaturating(it->second, row.seconds);
    }
    return byName;
}

// Only a strictly larger sum replaces the best, so the application met first wins a tie: with 60,
// 90 and 90 seconds the second is chosen. An empty list gives no application.
std::optional<QString> dominantApp(const SessionLog &log, const AppSeconds &apps)
{
    const std::pair<qint32, qint64> *best = nullptr;
    for (const auto &entry : apps) {
        if (!best || entry.second > best->second)
            best = &entry;
    }
    return best ? std::optional(log.apps[best->first]) : std::nullopt;
}

QHash<QString, QColor> clientColorsOf(const ClientProfiles &profiles)
{
    QHash<QString, QColor> colors;
    for (auto it = profiles.begin(); it != profiles.end(); ++it) {
        if (!it->color)
            continue;
        // A text that yields no colour is left out, so that client looks the same here as one
        // without a colour.
        if (const auto color = colorFromBrandHex(*it->color))
            colors.insert(it.key(), *color);
    }
    return colors;
}

} // namespace

BoardInputs BoardInputs::read(quint64 version)
{
    // No value from the read becomes an empty list plus the unusable flag, so a board without
    // projects can be told from one whose projects could not be read.
    std::optional<QList<PlannedProject>> projects = PlannedProjectsStore::read();
    const bool unusable = !projects;
    return {version, std::move(projects).value_or(QList<PlannedProject>()), ClientProfilesStore::loadAll(),
            SessionAssignmentStore::loadAll(), KeptLedger::records(), ProjectsStore::loadAll(), unusable};
}

ProjectsBoardSnapshot BoardDerivation::derive(const BoardInputs &in, const SessionLog &logRef)
{
    ProjectsBoardSnapshot next;
    const SessionLog *log = &logRef;

    next.projects = in.projects;
    // Must come before the steps below: the metrics, the project inputs, allSessions and the
    // comparison all take the projects in this order.
    BoardRules::sortProjects(next.projects);
    next.clientColors = clientColorsOf(in.profiles);

    next.metrics = ProjectMetrics::computeAll(next.projects, *log, in.ledger, in.bundles);
    const std::vector<AppSeconds> apps = appSecondsByName(*log);

    QList<ProjectAssignment::SessionInput> inputs;
    inputs.reserve(log->names.size());
    DayText::LocalMidnights midnights;
    for (size_t i = 0; i < log->figures.size(); ++i) {
        const SessionLog::NameFigures &f = log->figures[i];
        if (f.rows == 0) // named only inside a bundle's segments
            continue;
        ProjectAssignment::SessionInput input;
        input.name = log->names[qsizetype(i)];
        input.date = midnights.of(f.latestDate);
        input.seconds = f.seconds;
        // The names collected here are needed again at the end, when the inbox is made from the
        // unassigned sessions.
        input.billed = BoardRules::fullyBilled(f.rows, f.billedRows);
        if (input.billed)
            next.billedNames.insert(input.name);
        inputs.append(std::move(input));
    }

    QList<ProjectAssignment::ProjectInput> projectInputs;
    projectInputs.reserve(next.projects.size());
    for (const PlannedProject &p : next.projects)
        projectInputs.append(ProjectAssignment::ProjectInput::from(p));

    const SessionAssignmentStore::Corrections &corrections = in.corrections;
    for (auto it = corrections.begin(); it != corrections.end(); ++it)
        next.stickyKeys.insert(it.key());

    const ProjectAssignment::Resolved resolved = ProjectAssignment::resolve(projectInputs, inputs, corrections);
    const auto summaries = [&](const QList<ProjectAssignment::SessionInput> &list) {
        QList<SessionSummary> out;
        out.reserve(list.size());
        for (const ProjectAssignment::SessionInput &input : list) {
            // Resolved sessions carry their name but not its id, so the id is looked up again. The
            // lookup relies on resolve handing back names unchanged, as they were taken from this
            // log; the id then indexes figures and apps without a further check.
            const qint32 id = log->nameIndex.value(input.name, SessionLog::kAbsent);
            const SessionLog::NameFigures &f = log->figures[size_t(id)];
            out.append({input.name, input.seconds, f.latestDate, dominantApp(*log, apps[size_t(id)]), f.rows});
        }
        BoardRules::sortSessions(out);
        return out;
    };
    for (auto it = resolved.byProject.begin(); it != resolved.byProject.end(); ++it) {
        // Summed with saturation, so a huge total stops at the limit instead of overflowing.
        qint64 tracked = 0;
        for (const ProjectAssignment::SessionInput &input : it.value())
            tracked = addSaturating(tracked, input.seconds);
        next.sessionsByProject.insert(it.key(), summaries(it.value()));
        next.trackedByProject.insert(it.key(), tracked);
    }
    next.unassignedAll = summaries(resolved.unassigned);

    // The project lists in board order, then the inbox: one fixed order for the merge sheet.
    for (const PlannedProject &p : next.projects) {
        // Looked up without inserting, so a project that has no entry gets none from being asked
        // about.
        const auto list = next.sessionsByProject.constFind(p.id);
        if (list != next.sessionsByProject.cend())
            next.allSessions += *list;
    }
    next.allSessions += next.unassignedAll;

    next.comparison = BoardRules::comparisonRows(next.projects, next.sessionsByProject, next.trackedByProject);
    const QSet<QString> &sticky = next.stickyKeys;
    // A session counts as corrected when the match key of its name finds a stored correction, so
    // the raw name is not compared with the sticky keys directly.
    next.inbox = InboxShown::of(next.unassignedAll, next.billedNames, [&sticky](const QString &name) {
        return ProjectAssignment::findCorrection(sticky, ProjectAssignment::matchKey(name)) != sticky.cend();
    });
    return next;
}
