/*
 * Answers what the cards, chips and sheets ask of the board, without changing the model. Nearly
 * everything comes from m_snapshot, so the answers are as fresh as the last refresh. The
 * exceptions are existingSessionLocations(), which loads the project and draft stores on each call
 * and reads the current log, and inspectorInputs(), which passes that log on.
 */
#include "models/ProjectsBoardModel.h"

#include "data/ClientDraftsStore.h"
#include "data/ProjectsStore.h"
#include "engine/ProjectAssignment.h"
#include "engine/SessionLog.h"
#include "models/SessionLogService.h"

using namespace Qt::StringLiterals;

std::optional<SessionSummary> ProjectsBoardModel::sessionByName(const QString &name) const
{
    for (const SessionSummary &s : m_snapshot.allSessions) {
        if (s.name == name)
            return s;
    }
    return std::nullopt;
}

// Three passes in falling precedence: projects, client drafts, then the log. A session in project
// P and also in a draft of client C reads "in project P"; one found only in the log maps to no
// place, which still marks the name as in use.
SessionLocations ProjectsBoardModel::existingSessionLocations(const QString &excluding) const
{
    SessionLocations locations;
    const NameLists bundles = ProjectsStore::loadAll();
    for (auto it = bundles.begin(); it != bundles.end(); ++it) {
        for (const QString &session : it.value()) {
            // insert() replaces, so a session listed in several projects ends with the last one
            // visited.
            if (session != excluding)
                locations.insert(session, u"in project "_s + it.key());
        }
    }
    const NameLists drafts = ClientDraftsStore::loadAll();
    for (auto it = drafts.begin(); it != drafts.end(); ++it) {
        for (const QString &session : it.value()) {
            // The contains() check keeps a project's entry from being overwritten by a draft's,
            // and the first draft visited wins over later ones.
            if (session != excluding && !locations.contains(session))
                locations.insert(session, u"in "_s + it.key() + u"'s draft"_s);
        }
    }
    // Holding the shared pointer keeps this log alive through the loop, even if the service moves
    // on to a newer reading.
    const std::shared_ptr<const SessionLog> log = m_logs->current().log;
    for (size_t i = 0; i < log->figures.size(); ++i) {
        const QString &name = log->names[qsizetype(i)];
        // figures and names run in parallel, one index for both. Names without rows are left out,
        // and a place found above is not overwritten with none.
        if (log->figures[i].rows > 0 && name != excluding && !locations.contains(name))
            locations.insert(name, std::nullopt);
    }
    return locations;
}

QList<ProjectRef> ProjectsBoardModel::openProjectRefs() const
{
    return BoardRules::openProjectRefs(m_snapshot.projects);
}

bool ProjectsBoardModel::canInvoice(const PlannedProject &project) const
{
    // A project without an entry counts as 0 tracked seconds.
    return BoardRules::canInvoice(project, m_snapshot.trackedByProject.value(project.id));
}

InvoiceWizardContext ProjectsBoardModel::invoiceContext(const PlannedProject &project) const
{
    InvoiceWizardContext context;
    context.clientName = project.clientName.value_or(QString());
    // The end iterator stands for both "no client" and "client without a colour", so one test
    // below sends either case to the hint colour.
    const auto color = project.clientName ? m_snapshot.clientColors.constFind(*project.clientName)
                                          : m_snapshot.clientColors.cend();
    context.clientSwatchColor =
        color != m_snapshot.clientColors.cend() ? ColorToken::fixedColor(color->rgb()) : ColorToken::hint();
    context.totalSeconds = m_snapshot.trackedByProject.value(project.id);
    context.defaultProjectTitle = project.name;
    for (const SessionSummary &s : m_snapshot.sessionsByProject.value(project.id))
        context.sessionNames.append(s.name);
    context.clearClientDraftAfter = false;
    return context;
}

ProjectInspectorInputs ProjectsBoardModel::inspectorInputs(const PlannedProject &project) const
{
    ProjectInspectorInputs in;
    in.project = project;
    in.sessions = m_snapshot.sessionsByProject.value(project.id);
    in.trackedSeconds = m_snapshot.trackedByProject.value(project.id);
    in.billed = m_snapshot.metrics.value(project.id).billed;
    if (project.clientName) {
        const auto color = m_snapshot.clientColors.constFind(*project.clientName);
        // Without a client or a known colour, clientColor keeps its default.
        if (color != m_snapshot.clientColors.cend())
            in.clientColor = *color;
    }
    in.billedNames = m_snapshot.billedNames;
    in.log = m_logs->current().log;
    for (const SessionSummary &s : in.sessions) {
        if (isSticky(s.name))
            in.stickyNames.insert(s.name);
    }
    // The inspected project is left out, so its sessions are not offered the project they are
    // already in.
    for (const ProjectRef &ref : openProjectRefs()) {
        if (ref.id != project.id)
            in.assignTargets.append(ref);
    }
    in.canInvoice = canInvoice(project);
    return in;
}

QList<MergeCandidate> ProjectsBoardModel::mergeCandidates(const QString &sourceName) const
{
    QList<MergeCandidate> candidates;
    // Candidates come from every project and the inbox, in the snapshot's order, billed sessions
    // included.
    for (const SessionSummary &s : m_snapshot.allSessions) {
        if (s.name != sourceName)
            candidates.append({s.name, s.seconds});
    }
    return candidates;
}

QList<ComparisonRow> ProjectsBoardModel::comparisonRows() const
{
    return m_snapshot.comparison;
}

bool ProjectsBoardModel::isSticky(const QString &sessionName) const
{
    // A reference, not a copy: the iterator that findCorrection() returns can only be compared
    // with the end of the same set. The name goes through matchKey() first because the set holds
    // match keys, not session names.
    const auto &keys = m_snapshot.stickyKeys;
    return ProjectAssignment::findCorrection(keys, ProjectAssignment::matchKey(sessionName)) != keys.cend();
}
