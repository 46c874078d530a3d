/*
 * Gathers what a board sheet needs at the moment it opens, mostly by picking values out of the
 * snapshot held by the BoardSnapshotModel given at construction. The invoice, inspector and merge
 * builders read that snapshot, while existingSessionLocations loads the project and draft stores
 * again and walks the current log. Nothing is cached between calls, so two calls on either side of
 * a refresh can differ. The model is held by reference and has to outlive this object.
 */
#include "models/BoardSheetInputs.h"

#include "models/BoardSnapshotModel.h"

#include "data/ClientDraftsStore.h"
#include "data/ProjectsStore.h"
#include "engine/ProjectAssignment.h"
#include "engine/SessionLog.h"
#include "models/SessionLogService.h"

using namespace Qt::StringLiterals;

const QStringList &BoardSheetInputs::manualEntryAppSuggestions()
{
    static const QStringList names{u"Manual"_s,          u"DaVinci Resolve"_s,   u"Adobe Premiere Pro"_s,
                                   u"Adobe After Effects"_s, u"Adobe Photoshop"_s, u"Adobe Illustrator"_s,
                                   u"Adobe Audition"_s,  u"Final Cut Pro"_s,     u"Logic Pro"_s,
                                   u"Avid Media Composer"_s, u"Blender"_s,       u"Imagen AI"_s};
    return names;
}

SessionLocations BoardSheetInputs::existingSessionLocations(const QString &excluding) const
{
    SessionLocations locations;
    const NameLists bundles = ProjectsStore::loadAll();
    // Sources are visited in order of precedence: projects, then drafts, then the log. The later
    // two check contains first, so a session filed in a project and also named in a draft is
    // reported as "in project …". Within the projects a repeated session keeps the last one
    // visited, because insert replaces.
    for (auto it = bundles.begin(); it != bundles.end(); ++it) {
        for (const QString &session : it.value()) {
            if (session != excluding)
                locations.insert(session, u"in project "_s + it.key());
        }
    }
    const NameLists drafts = ClientDraftsStore::loadAll();
    for (auto it = drafts.begin(); it != drafts.end(); ++it) {
        for (const QString &session : it.value()) {
            if (session != excluding && !locations.contains(session))
                locations.insert(session, u"in "_s + it.key() + u"'s draft"_s);
        }
    }
    // The local shared pointer keeps this log alive for the whole loop, which holds references
    // into its names.
    const std::shared_ptr<const SessionLog> log = m_data.logs().current().log;
    for (size_t i = 0; i < log->figures.size(); ++i) {
        const QString &name = log->names[qsizetype(i)];
        // figures and names are parallel, so one index serves both. A name without rows does not
        // count as in use, and a name found only here gets an empty optional: taken, but filed
        // nowhere.
        if (log->figures[i].rows > 0 && name != excluding && !locations.contains(name))
            locations.insert(name, std::nullopt);
    }
    return locations;
}

InvoiceWizardContext BoardSheetInputs::invoiceContext(const PlannedProject &project) const
{
    const ProjectsBoardSnapshot &snapshot = m_data.snapshot();
    InvoiceWizardContext context;
    context.clientName = project.clientName.value_or(QString());
    // A project without a client gets the end iterator, so it takes the same path as a client
    // without a colour, and both end with the hint colour below.
    const auto color = project.clientName ? snapshot.clientColors.constFind(*project.clientName)
                                          : snapshot.clientColors.cend();
    context.clientSwatchColor =
        color != snapshot.clientColors.cend() ? ColorToken::fixedColor(color->rgb()) : ColorToken::hint();
    // A project missing from the hash gives 0 seconds here, and an empty session list below.
    context.totalSeconds = snapshot.trackedByProject.value(project.id);
    context.defaultProjectTitle = project.name;
    for (const SessionSummary &s : snapshot.sessionsByProject.value(project.id))
        context.sessionNames.append(s.name);
    context.clearClientDraftAfter = false;
    return context;
}

ProjectInspectorInputs BoardSheetInputs::inspectorInputs(const PlannedProject &project) const
{
    const ProjectsBoardSnapshot &snapshot = m_data.snapshot();
    ProjectInspectorInputs in;
    in.project = project;
    in.sessions = snapshot.sessionsByProject.value(project.id);
    in.trackedSeconds = snapshot.trackedByProject.value(project.id);
    in.billed = snapshot.metrics.value(project.id).billed;
    if (project.clientName) {
        const auto color = snapshot.clientColors.constFind(*project.clientName);
        if (color != snapshot.clientColors.cend())
            in.clientColor = *color;
    }
    in.billedNames = snapshot.billedNames;
    in.log = m_data.logs().current().log;
    // Stickiness is decided by the model through a match key, but the set holds the session's own
    // name, so look it up with names exactly as they appear in in.sessions.
    for (const SessionSummary &s : in.sessions) {
        if (m_data.isSticky(s.name))
            in.stickyNames.insert(s.name);
    }
    // The inspected project is left out, so a session can't be offered a move to where it already
    // is.
    for (const ProjectRef &ref : m_data.openProjectRefs()) {
        if (ref.id != project.id)
            in.assignTargets.append(ref);
    }
    in.canInvoice = m_data.canInvoice(project);
    return in;
}

QList<MergeCandidate> BoardSheetInputs::mergeCandidates(const QString &sourceName) const
{
    const ProjectsBoardSnapshot &snapshot = m_data.snapshot();
    QList<MergeCandidate> candidates;
    // Keeps the order of allSessions and drops just the exact, case-sensitive source name, so a
    // session is not offered a merge into itself.
    for (const SessionSummary &s : snapshot.allSessions) {
        if (s.name != sourceName)
            candidates.append({s.name, s.seconds});
    }
    return candidates;
}
