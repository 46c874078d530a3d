/*
 * Keeps the Projects board's snapshot in step with the session log and holds the view state over
 * it: selection, filters and drag targets. refresh() reads the inputs, then either applies a ready
 * snapshot at once or starts a derivation; both paths end in apply(), which prunes the selection,
 * swaps the snapshot and resolves a pending inspection. The setters return early when nothing
 * changed, so a signal means a real change.
 */
#include "models/ProjectsBoardModel.h"

#include "models/BoardDerivation.h"

#include "data/ClientProfilesStore.h"
#include "data/DayText.h"
#include "data/PlannedProjectsStore.h"
#include "data/UserDefaultsValue.h"
#include "engine/ProjectAssignment.h"
#include "engine/SessionLog.h"
#include "platform/UserDefaults.h"
#include "style/BrandHex.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// The lookup and the derivation in refresh() must name the same slot.
const QString kSlot = QStringLiteral("board");
}

ProjectsBoardModel::ProjectsBoardModel(QObject *parent)
    : ProjectsBoardModel(nullptr, parent)
{
}

// Without a service from outside, the model owns one in in-place mode and m_logs points to it;
// otherwise m_logs is borrowed and must outlive the model.
ProjectsBoardModel::ProjectsBoardModel(SessionLogService *logs, QObject *parent)
    : QObject(parent),
      m_ownLogs(logs ? nullptr : std::make_unique<SessionLogService>(nullptr, SessionLogService::Mode::inPlace)),
      m_logs(logs ? logs : m_ownLogs.get()),
      m_work(*m_logs, this, [this](ProjectsBoardSnapshot s) { apply(std::move(s)); })
{
    connect(m_logs, &SessionLogService::changed, this, &ProjectsBoardModel::refresh);
    const auto settings = UserDefaults::open();
    // Billed work is hidden until a choice has been stored. The key must stay equal to
    // hideBilledKey(), under which setHideBilled() writes.
    m_hideBilled = UserDefaultsValue::boolean(*settings, "v2_projects_hide_billed").value_or(true);
}

ProjectsBoardModel::~ProjectsBoardModel() = default;

const QString &ProjectsBoardModel::hideBilledKey()
{
    static const QString key = u"v2_projects_hide_billed"_s;
    return key;
}

const QStringList &ProjectsBoardModel::manualEntryAppSuggestions()
{
    static const QStringList names{u"Manual"_s,          u"DaVinci Resolve"_s,   u"Adobe Premiere Pro"_s,
                                   u"Adobe After Effects"_s, u"Adobe Photoshop"_s, u"Adobe Illustrator"_s,
                                   u"Adobe Audition"_s,  u"Final Cut Pro"_s,     u"Logic Pro"_s,
                                   u"Avid Media Composer"_s, u"Blender"_s,       u"Imagen AI"_s};
    return names;
}

void ProjectsBoardModel::refresh()
{
    const DecodedLog *log = m_logs->settled();
    // Without a settled log the current snapshot stays up; the service's changed signal calls
    // refresh() again.
    if (!log)
        return;
    BoardInputs inputs = BoardInputs::read(log->version);
    // Done before the lookup, so the notice is current whether the snapshot is ready or still has
    // to be derived.
    noteProjectsFile(inputs.projectsUnusable);
    if (auto ready = m_logs->figures().find<BoardInputs, ProjectsBoardSnapshot>(kSlot, inputs)) {
        // A job still running was started for earlier inputs; uncancelled, its result could later
        // replace this one.
        m_work.cancel();
        apply(std::move(*ready));
        return;
    }
    // The job captures this shared pointer and a copy of the inputs, so the log stays alive while
    // it is read, even if the service moves on to a newer one.
    const std::shared_ptr<const SessionLog> shared = log->log;
    m_work.start(m_logs->derivation<BoardInputs, ProjectsBoardSnapshot>(
        kSlot, inputs, [inputs, shared] { return BoardDerivation::derive(inputs, *shared); }));
}

void ProjectsBoardModel::noteProjectsFile(bool unusable)
{
    // Looked at again only when the read found the file unusable, the rare case.
    const std::optional<QString> why = unusable ? PlannedProjectsStore::trouble() : std::nullopt;
    QString notice = why ? u"%1 can't be read: %2."_s.arg(kPlannedProjectsFileName, *why) : QString();
    if (notice == m_projectsNotice)
        return;
    m_projectsNotice = std::move(notice);
    Q_EMIT projectsNoticeChanged();
}

bool ProjectsBoardSnapshot::operator==(const ProjectsBoardSnapshot &o) const
{
    return projects == o.projects && metrics == o.metrics && clientColors == o.clientColors
        && sessionsByProject == o.sessionsByProject && trackedByProject == o.trackedByProject
        && unassignedAll == o.unassignedAll && billedNames == o.billedNames && stickyKeys == o.stickyKeys
        && allSessions == o.allSessions;
}

void ProjectsBoardModel::apply(ProjectsBoardSnapshot next)
{
    // Pruned on a copy, and before `next` is moved from below. The result is set only after the
    // snapshot is swapped, so listeners to selectionChanged() find the board it belongs to.
    BoardSelection selection = m_selection;
    BoardRules::prune(selection, next.inbox.names);

    const bool first = !m_loaded;
    m_loaded = true;
    // The first result is announced even when it equals the default snapshot; otherwise an empty
    // board would never report that it has loaded.
    if (first || !(next == m_snapshot)) {
        m_snapshot = std::move(next);
        Q_EMIT changed();
    }
    setSelection(std::move(selection));
    resolvePendingInspect();
}

// --- selection

void ProjectsBoardModel::setSelection(BoardSelection selection)
{
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    Q_EMIT selectionChanged();
}

void ProjectsBoardModel::handleInboxTap(const QString &name, Qt::KeyboardModifiers modifiers)
{
    QStringList shown;
    const InboxRows &rows = inboxShown();
    shown.reserve(rows.size());
    for (const InboxRow &row : rows.rows)
        shown.append(row.summary.name);
    BoardSelection selection = m_selection;
    // The rule gets the names in the order they appear on screen, after filtering. Control and
    // Meta count as the same modifier.
    BoardRules::tap(selection, name, modifiers.testFlag(Qt::ShiftModifier),
                    modifiers & (Qt::ControlModifier | Qt::MetaModifier), shown);
    setSelection(std::move(selection));
}

void ProjectsBoardModel::clearSelection()
{
    setSelection({});
}

QList<SessionSummary> ProjectsBoardModel::unassignedShown() const
{
    QList<SessionSummary> shown;
    const InboxRows &rows = inboxShown();
    shown.reserve(rows.size());
    for (const InboxRow &row : rows.rows)
        shown.append(row.summary);
    return shown;
}

QStringList ProjectsBoardModel::orderedSelection() const
{
    return BoardRules::orderedSelection(unassignedShown(), m_selection);
}

QStringList ProjectsBoardModel::dragNamesFor(const QString &name) const
{
    // Dragging one chip of a multiple selection takes the whole selection, in inbox order. A chip
    // outside the selection travels alone and leaves the selection as it was.
    if (m_selection.names.contains(name) && m_selection.names.size() > 1)
        return orderedSelection();
    return {name};
}

void ProjectsBoardModel::setHideBilled(bool hide)
{
    if (hide == m_hideBilled)
        return;
    m_hideBilled = hide;
    const auto settings = UserDefaults::open();
    settings->setValue(hideBilledKey(), hide);
    // Written out before the signal, so the stored choice is already current when listeners react.
    settings->sync();
    Q_EMIT filterChanged();
}

void ProjectsBoardModel::setShowTimeline(bool show)
{
    if (show == m_showTimeline)
        return;
    m_showTimeline = show;
    Q_EMIT timelineChanged();
}

// --- drag hover

void ProjectsBoardModel::setCardHovered(const QString &projectId, bool hovered)
{
    if (hovered) {
        if (m_dropTargetId == projectId)
            return;
        m_dropTargetId = projectId;
    } else {
        // A drag moving straight to another card may announce that card first.
        if (m_dropTargetId != projectId)
            return;
        m_dropTargetId.reset();
    }
    Q_EMIT dropTargetChanged();
}

void ProjectsBoardModel::setInboxTargeted(bool targeted)
{
    if (targeted == m_inboxTargeted)
        return;
    m_inboxTargeted = targeted;
    // Shares its signal with the card target but not its state, so listeners have to look at both.
    Q_EMIT dropTargetChanged();
}
