/*
 * Keeps one derived snapshot of the board and answers lookups from it. A change in the log service
 * leads to refresh, which takes a finished snapshot from the service's figures or starts a
 * derivation, and both routes end in apply. The constructor connects the signal but derives
 * nothing, so the snapshot stays empty until a refresh succeeds. The billed filter is applied when
 * rows are read, not when they are derived, so changing it needs no new derivation.
 */
#include "models/BoardSnapshotModel.h"

#include "models/BoardDerivation.h"

#include "data/PlannedProjectsStore.h"
#include "data/UserDefaultsValue.h"
#include "engine/ProjectAssignment.h"
#include "engine/SessionLog.h"
#include "platform/UserDefaults.h"

using namespace Qt::StringLiterals;

namespace {
const QString kSlot = QStringLiteral("board");
}

// The initializers depend on the declaration order in the class: m_ownLogs first, then m_logs,
// which may point into it, then m_work, which takes a reference to *m_logs. Destruction runs in
// reverse, so m_work goes before a service owned here.
BoardSnapshotModel::BoardSnapshotModel(SessionLogService *logs, QObject *parent)
    : QObject(parent),
      m_ownLogs(logs ? nullptr : std::make_unique<SessionLogService>(nullptr, SessionLogService::Mode::inPlace)),
      m_logs(logs ? logs : m_ownLogs.get()),
      m_work(*m_logs, this, [this](ProjectsBoardSnapshot s) { apply(std::move(s)); })
{
    connect(m_logs, &SessionLogService::changed, this, &BoardSnapshotModel::refresh);
    const auto settings = UserDefaults::open();
    m_hideBilled = UserDefaultsValue::boolean(*settings, "v2_projects_hide_billed").value_or(true);
}

BoardSnapshotModel::~BoardSnapshotModel() = default;

const QString &BoardSnapshotModel::hideBilledKey()
{
    static const QString key = u"v2_projects_hide_billed"_s;
    return key;
}

void BoardSnapshotModel::refresh()
{
    const DecodedLog *log = m_logs->settled();
    // Without a settled log the current snapshot and notice stay as they are, and loaded() does
    // not change.
    if (!log)
        return;
    BoardInputs inputs = BoardInputs::read(log->version);
    noteProjectsFile(inputs.projectsUnusable);
    if (auto ready = m_logs->figures().find<BoardInputs, ProjectsBoardSnapshot>(kSlot, inputs)) {
        // Work started for earlier inputs must be cancelled before the ready result is applied, or
        // it could finish later and replace this newer snapshot.
        m_work.cancel();
        apply(std::move(*ready));
        return;
    }
    const std::shared_ptr<const SessionLog> shared = log->log;
    // The closure owns a copy of the inputs and a share of the log, so the worker can go on
    // reading them after this function has returned.
    m_work.start(m_logs->derivation<BoardInputs, ProjectsBoardSnapshot>(
        kSlot, inputs, [inputs, shared] { return BoardDerivation::derive(inputs, *shared); }));
}

void BoardSnapshotModel::noteProjectsFile(bool unusable)
{
    // Looked at again only when the read found the file unusable, the rare case.
    const std::optional<QString> why = unusable ? PlannedProjectsStore::trouble() : std::nullopt;
    QString notice = why ? u"%1 can't be read: %2."_s.arg(kPlannedProjectsFileName, *why) : QString();
    // The whole text is compared, so a file that stays unusable for a different reason signals
    // again, while the same reason on each refresh signals once.
    if (notice == m_projectsNotice)
        return;
    m_projectsNotice = std::move(notice);
    Q_EMIT projectsNoticeChanged();
}

bool ProjectsBoardSnapshot::operator==(const ProjectsBoardSnapshot &o) const
{
    // apply uses this comparison to decide whether to publish, so a field that is not listed here
    // can't cause a changed signal by itself.
    return projects == o.projects && metrics == o.metrics && clientColors == o.clientColors
        && sessionsByProject == o.sessionsByProject && trackedByProject == o.trackedByProject
        && unassignedAll == o.unassignedAll && billedNames == o.billedNames && stickyKeys == o.stickyKeys
        && allSessions == o.allSessions;
}

void BoardSnapshotModel::apply(ProjectsBoardSnapshot next)
{
    // The first result is announced even when it equals the default empty snapshot. Otherwise
    // listeners on an empty board would not learn that loaded() has become true.
    const bool first = !m_loaded;
    m_loaded = true;
    if (first || !(next == m_snapshot)) {
        m_snapshot = std::move(next);
        Q_EMIT changed();
    }
}

void BoardSnapshotModel::setHideBilled(bool hide)
{
    // An unchanged value returns before the settings are opened, so repeated calls neither write
    // nor signal.
    if (hide == m_hideBilled)
        return;
    m_hideBilled = hide;
    const auto settings = UserDefaults::open();
    settings->setValue(hideBilledKey(), hide);
    settings->sync();
    Q_EMIT filterChanged();
}

QList<SessionSummary> BoardSnapshotModel::unassignedShown() const
{
    QList<SessionSummary> shown;
    const InboxRows &rows = inboxShown();
    // A reference into the snapshot, to the rows chosen by the current filter. The summaries are
    // copied out, so the returned list does not depend on later snapshots.
    shown.reserve(rows.size());
    for (const InboxRow &row : rows.rows)
        shown.append(row.summary);
    return shown;
}

std::optional<PlannedProject> BoardSnapshotModel::project(const QString &id) const
{
    for (const PlannedProject &p : m_snapshot.projects) {
        if (p.id == id)
            return p;
    }
    return std::nullopt;
}

std::optional<SessionSummary> BoardSnapshotModel::sessionByName(const QString &name) const
{
    for (const SessionSummary &s : m_snapshot.allSessions) {
        if (s.name == name)
            return s;
    }
    return std::nullopt;
}

QList<ProjectRef> BoardSnapshotModel::openProjectRefs() const
{
    return BoardRules::openProjectRefs(m_snapshot.projects);
}

bool BoardSnapshotModel::canInvoice(const PlannedProject &project) const
{
    // A project with no entry in trackedByProject is judged with 0 tracked seconds.
    return BoardRules::canInvoice(project, m_snapshot.trackedByProject.value(project.id));
}

bool BoardSnapshotModel::isSticky(const QString &sessionName) const
{
    const auto &keys = m_snapshot.stickyKeys;
    // stickyKeys is searched by match key rather than by the raw session name, so the name has to
    // go through matchKey first.
    return ProjectAssignment::findCorrection(keys, ProjectAssignment::matchKey(sessionName)) != keys.cend();
}
