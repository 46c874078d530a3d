#include "models/BoardEditsModel.h"

#include "models/BoardSelectionModel.h"
#include "models/BoardSnapshotModel.h"
#include "models/LogEdits.h"

#include "data/ClientDraftsStore.h"
#include "data/FileTrouble.h"
#include "data/PlannedProjectsStore.h"
#include "data/ProjectsStore.h"
#include "data/SessionRecords.h"
#include "data/SessionsStore.h"
#include "data/UsableFiles.h"
#include "engine/ProjectAssignment.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {
const QString kUnreadable = u"Couldn't read your manual assignments; nothing was changed."_s;
const QString kSaveFailed = u"Couldn't save the assignment. Try again?"_s;
const QString kDeleteFailed = u"Couldn't delete, the session may have already changed. Try again?"_s;
const QString kPinsUnread =
    u"The invoice was saved, but its sessions couldn't be pinned: your manual assignments couldn't be read."_s;
const QString kPinsUnsaved = u"The invoice was saved, but its sessions couldn't be pinned."_s;
const QString kNotMarked = u"The invoice was saved, but the project couldn't be marked as invoiced."_s;

bool written(JsonFile::EditResult result)
{
    return result == JsonFile::EditResult::Written || result == JsonFile::EditResult::Unchanged;
}
} // namespace

// One read of the whole map, the change, one write. A file that exists but cannot be
// read is never written over: the edit would lose the corrections it holds.
BoardEditsModel::Edit BoardEditsModel::editCorrections(const std::function<void(Corrections &)> &change,
                                                       Corrections *prior)
{
    std::optional<Corrections> map = SessionAssignmentStore::read();
    if (!map)
        return Edit::unreadable;
    if (prior)
        *prior = *map;
    change(*map);
    return SessionAssignmentStore::saveAll(*map) ? Edit::written : Edit::writeFailed;
}

void BoardEditsModel::assign(const QStringList &names, const QString &projectId)
{
    if (names.isEmpty())
        return;
    Corrections prior;
    const Edit edit = editCorrections(
        [&](Corrections &map) {
            for (const QString &name : names)
                map.insert(ProjectAssignment::matchKey(name), projectId);
        },
        &prior);
    if (edit == Edit::unreadable) {
        showNotice(kUnreadable);
        return;
    }

    // Measured on the board as it was before the refresh moves the sessions.
    const QSet<QString> moved(names.begin(), names.end());
    qint64 seconds = 0;
    for (const SessionSummary &s : m_data.snapshot().allSessions) {
        if (moved.contains(s.name))
            seconds += s.seconds;
    }
    QString projectName;
    for (const PlannedProject &p : m_data.snapshot().projects) {
        if (p.id == projectId) {
            projectName = p.name;
            break;
        }
    }

    if (edit == Edit::writeFailed) {
        refreshAndTell(FileTrouble::saveFailed(kSaveFailed));
        return;
    }
    m_selection.assigned(names);
    m_data.refresh();
    showToast({QUuid::createUuid(), BoardRules::toastText(names.size(), seconds, projectName), prior, true,
               projectId});
}

QStringList BoardEditsModel::listedOnly(const QStringList &names) const
{
    QSet<QString> listed;
    listed.reserve(m_data.snapshot().allSessions.size());
    for (const SessionSummary &s : m_data.snapshot().allSessions)
        listed.insert(s.name);
    QStringList kept;
    for (const QString &name : names) {
        if (listed.contains(name))
            kept.append(name);
    }
    return kept;
}

bool BoardEditsModel::dropOnCard(const QStringList &names, const QString &projectId, bool fromBoard)
{
    const QStringList list = fromBoard ? names : listedOnly(names);
    if (list.isEmpty())
        return false;
    assign(list, projectId);
    return true;
}

bool BoardEditsModel::dropOnInbox(const QStringList &names, bool fromBoard)
{
    const QStringList list = fromBoard ? names : listedOnly(names);
    if (list.isEmpty())
        return false;
    const Edit edit = editCorrections([&](Corrections &map) {
        for (const QString &name : list)
            map.insert(ProjectAssignment::matchKey(name), ProjectAssignment::unassignedMarker);
    });
    if (edit == Edit::unreadable) {
        showNotice(kUnreadable);
        return false;
    }
    refreshAndTell(edit == Edit::writeFailed ? FileTrouble::saveFailed(kSaveFailed) : QString());
    return true;
}

void BoardEditsModel::moveToInbox(const QString &name)
{
    dropOnInbox({name});
}

void BoardEditsModel::resetToAutomatic(const QString &name)
{
    const Edit edit =
        editCorrections([&](Corrections &map) { map.remove(ProjectAssignment::matchKey(name)); });
    if (edit == Edit::unreadable) {
        showNotice(kUnreadable);
        return;
    }
    refreshAndTell(edit == Edit::writeFailed ? FileTrouble::saveFailed(kSaveFailed) : QString());
}

void BoardEditsModel::undo()
{
    if (!m_toast || !m_toast->undoable)
        return;
    // Whole map, as it was before the assignment; an unreadable file stays as it is.
    const bool readable = SessionAssignmentStore::read().has_value();
    if (!readable || !SessionAssignmentStore::saveAll(m_toast->priorAssignments)) {
        AssignToast kept = *m_toast;
        kept.text = readable ? FileTrouble::saveFailed(kSaveFailed) : kUnreadable;
        showToast(std::move(kept));
        return;
    }
    withdrawToast();
    m_data.refresh();
}

void BoardEditsModel::stageInvoiced(const PlannedProject &project)
{
    InvoicedWrites done;
    done.projectId = project.id;
    const QList<SessionSummary> sessions = m_data.snapshot().sessionsByProject.value(project.id);
    if (!sessions.isEmpty()) {
        const Edit edit = editCorrections([&](Corrections &map) {
            for (const SessionSummary &s : sessions)
                map.insert(ProjectAssignment::matchKey(s.name), project.id);
        });
        if (edit == Edit::unreadable)
            done.notices.append(kPinsUnread);
        else if (edit == Edit::writeFailed)
            done.notices.append(kPinsUnsaved);
        else
            done.pinned = true;
    }
    PlannedProject invoiced = project;
    invoiced.invoicedAt = QDateTime::fromSecsSinceEpoch(Clock::now().toSecsSinceEpoch(), Qt::UTC);
    if (!written(PlannedProjectsStore::upsert(invoiced)))
        done.notices.append(kNotMarked);
    m_invoiced = done;
}

void BoardEditsModel::finishInvoice(const PlannedProject &project)
{
    if (!m_invoiced || m_invoiced->projectId != project.id)
        stageInvoiced(project);
    const InvoicedWrites done = *m_invoiced;
    m_invoiced.reset();
    if (done.pinned)
        withdrawToast(); // its Undo would now unpin the invoice's sessions
    refreshAndTell(done.notices.join(u' '));
}

void BoardEditsModel::commitDelete(const SessionSummary &session)
{
    const bool keyShared = sharesKey(session.name);
    LogEdits::run<Deleted>(
        this, [session, keyShared] { return deleteFiles(session, keyShared); },
        [this](const Deleted &deleted) {
            if (deleted.keyRemoved)
                withdrawToast(); // its Undo would bring the deleted session's key back
            refreshAndTell(deleted.notice);
        });
}

BoardEditsModel::Deleted BoardEditsModel::deleteFiles(const SessionSummary &session, bool keyShared)
{
    // Every file the delete changes is read first: one that can't be used would be
    // taken for one with nothing to strip. The log is read once, by its edit, which
    // refuses an unusable one before the staged references are placed.
    using UsableFiles::File;
    if (const auto unusable = UsableFiles::firstUnusable({File::projects, File::clientDrafts, File::assignments}))
        return Deleted{FileTrouble::nothingChanged(*unusable), false};
    // The references are staged before the rows go and put in place only after them:
    // a full disk, or a session that grew since the confirmation, leaves every file
    // as it was, and a crash between the two is finished or undone at the next launch
    // as the log says.
    AtomicFile::Batch batch;
    const bool bundles = ProjectsStore::removeSession(session.name);
    const bool drafts = ClientDraftsStore::removeSession(session.name);
    const KeyRemoval key = keyShared ? KeyRemoval::none : removeCorrectionKey(session.name);
    if (batch.failed() || !bundles || !drafts || key == KeyRemoval::kept)
        return Deleted{FileTrouble::saveFailed(batch.failure(), kDeleteFailed), false};
    // Only the rows the confirmation showed: a row tracked since would go unseen.
    const SessionsStore::AsShown done = SessionsStore::deleteSessionAsShown(session.name, {session.rows, session.seconds});
    if (done.rows == 0)
        return Deleted{deleteRefusal(session.name, done), false};
    if (!batch.commit())
        return Deleted{FileTrouble::finishedInPart(QStringLiteral("The session was deleted"), batch), false};
    return Deleted{QString(), key == KeyRemoval::removed};
}

QString BoardEditsModel::deleteRefusal(const QString &name, const SessionsStore::AsShown &done)
{
    if (done.now && done.now->rows > 0)
        return SessionsStore::deleteRefusal(name, done.now->seconds);
    if (done.edit.status == SessionLogEdit::Result::Status::unusable)
        return FileTrouble::nothingChanged(QString(kSessionsFileName));
    return FileTrouble::saveFailed(done.edit.failure, kDeleteFailed);
}

bool BoardEditsModel::sharesKey(const QString &name) const
{
    // Another session with the same key still relies on the correction.
    const QString key = ProjectAssignment::matchKey(name);
    for (const SessionSummary &s : m_data.snapshot().allSessions) {
        if (s.name != name && ProjectAssignment::matchKey(s.name) == key)
            return true;
    }
    return false;
}

BoardEditsModel::KeyRemoval BoardEditsModel::removeCorrectionKey(const QString &name)
{
    const QString key = ProjectAssignment::matchKey(name);
    const std::optional<Corrections> map = SessionAssignmentStore::read();
    if (!map)
        return KeyRemoval::kept;
    if (!map->contains(key))
        return KeyRemoval::none;
    Corrections next = *map;
    next.remove(key);
    return SessionAssignmentStore::saveAll(next) ? KeyRemoval::removed : KeyRemoval::kept;
}

bool BoardEditsModel::saveProject(const PlannedProject &project)
{
    const bool ok = written(PlannedProjectsStore::upsert(project));
    m_data.refresh();
    return ok;
}

bool BoardEditsModel::deleteProject(const QString &projectId)
{
    const bool ok = written(PlannedProjectsStore::remove(projectId));
    m_data.refresh();
    return ok;
}

// --- the toast slot

void BoardEditsModel::refreshAndTell(const QString &failure)
{
    m_data.refresh();
    if (!failure.isEmpty())
        showNotice(failure);
}

BoardEditsModel::BoardEditsModel(BoardSnapshotModel &data, BoardSelectionModel &selection, QObject *parent)
    : QObject(parent), m_data(data), m_selection(selection)
{
}

BoardEditsModel::~BoardEditsModel() = default;

void BoardEditsModel::showToast(AssignToast toast)
{
    m_toast = std::move(toast);
    // A newer toast gets its own full lifetime: starting the wait again drops the older one.
    m_toastTimer->start(kToastLifetimeMs, [this] { withdrawToast(); });
    Q_EMIT toastChanged();
}

void BoardEditsModel::showNotice(const QString &text)
{
    showToast({QUuid::createUuid(), text, {}, false, QString()});
}

void BoardEditsModel::withdrawToast()
{
    if (!m_toast)
        return;
    m_toast.reset();
    m_toastTimer->stop();
    Q_EMIT toastChanged();
}
