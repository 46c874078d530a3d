#include "models/ProjectsBoardModel.h"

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

// Per session name, its applications' seconds in the order first met.
using AppSeconds = std::vector<std::pair<qint32, qint64>>;

std::vector<AppSeconds> appSecondsByName(const SessionLog &log)
{
    std::vector<AppSeconds> byName(log.names.size());
    for (const SessionLog::RowRecord &row : log.rows) {
        if (row.name == SessionLog::kAbsent || row.app == SessionLog::kAbsent || log.apps[row.app].isEmpty())
            continue;
        AppSeconds &apps = byName[size_t(row.name)];
        auto it = std::find_if(apps.begin(), apps.end(), [&row](const auto &entry) { return entry.first == row.app; });
        if (it == apps.end())
            apps.emplace_back(row.app, row.seconds);
        else
            it->second += row.seconds;
    }
    return byName;
}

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
        if (const auto color = colorFromBrandHex(*it->color))
            colors.insert(it.key(), *color);
    }
    return colors;
}

} // namespace

ProjectsBoardModel::ProjectsBoardModel(QObject *parent) : QObject(parent)
{
    const auto settings = UserDefaults::open();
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
    ProjectsBoardSnapshot next;

    next.projects = PlannedProjectsStore::loadAll();
    BoardRules::sortProjects(next.projects);
    next.clientColors = clientColorsOf(ClientProfilesStore::loadAll());

    const std::shared_ptr<const SessionLog> log = SessionLog::load();
    next.metrics = ProjectMetrics::computeAll(next.projects, *log);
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
        input.billed = BoardRules::fullyBilled(f.rows, f.billedRows);
        if (input.billed)
            next.billedNames.insert(input.name);
        inputs.append(std::move(input));
    }

    QList<ProjectAssignment::ProjectInput> projectInputs;
    projectInputs.reserve(next.projects.size());
    for (const PlannedProject &p : next.projects)
        projectInputs.append(ProjectAssignment::ProjectInput::from(p));

    const SessionAssignmentStore::Corrections corrections = SessionAssignmentStore::loadAll();
    for (auto it = corrections.begin(); it != corrections.end(); ++it)
        next.stickyKeys.insert(it.key());

    const ProjectAssignment::Resolved resolved = ProjectAssignment::resolve(projectInputs, inputs, corrections);
    const auto summaries = [&](const QList<ProjectAssignment::SessionInput> &list) {
        QList<SessionSummary> out;
        out.reserve(list.size());
        for (const ProjectAssignment::SessionInput &input : list) {
            const qint32 id = log->nameIndex.value(input.name, SessionLog::kAbsent);
            const SessionLog::NameFigures &f = log->figures[size_t(id)];
            out.append({input.name, input.seconds, f.latestDate, dominantApp(*log, apps[size_t(id)]), f.rows});
        }
        BoardRules::sortSessions(out);
        return out;
    };
    for (auto it = resolved.byProject.begin(); it != resolved.byProject.end(); ++it) {
        qint64 tracked = 0;
        for (const ProjectAssignment::SessionInput &input : it.value())
            tracked += input.seconds;
        next.sessionsByProject.insert(it.key(), summaries(it.value()));
        next.trackedByProject.insert(it.key(), tracked);
    }
    next.unassignedAll = summaries(resolved.unassigned);

    // The project lists in board order, then the inbox: one fixed order for the merge sheet.
    for (const PlannedProject &p : next.projects) {
        const auto list = next.sessionsByProject.constFind(p.id);
        if (list != next.sessionsByProject.cend())
            next.allSessions += *list;
    }
    next.allSessions += next.unassignedAll;

    QSet<QString> inbox;
    inbox.reserve(next.unassignedAll.size());
    for (const SessionSummary &s : next.unassignedAll)
        inbox.insert(s.name);
    BoardSelection selection = m_selection;
    BoardRules::prune(selection, inbox);

    const bool first = !m_loaded;
    m_loaded = true;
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
    for (const SessionSummary &s : unassignedShown())
        shown.append(s.name);
    BoardSelection selection = m_selection;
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
    return BoardRules::unassignedShown(m_snapshot.unassignedAll, m_snapshot.billedNames, m_hideBilled);
}

QStringList ProjectsBoardModel::orderedSelection() const
{
    return BoardRules::orderedSelection(unassignedShown(), m_selection);
}

QStringList ProjectsBoardModel::dragNamesFor(const QString &name) const
{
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
    Q_EMIT dropTargetChanged();
}
