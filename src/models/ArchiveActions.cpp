/*
 * Applies restore, clear and delete to the stores' files and lets the Archive model follow. Each
 * action collects its outcome in a Result, and finish updates the model only when that is ok. A
 * delete runs in a fixed order: check the files, stage the reference removals, remove the log
 * rows, commit the batch. deleteFiles does not touch the model, so it can run apart from
 * afterDelete.
 */
#include "models/ArchiveActions.h"

#include "data/ClientDraftsStore.h"
#include "data/FileTrouble.h"
#include "data/HiddenList.h"
#include "data/ProjectsStore.h"
#include "data/SessionsStore.h"
#include "models/ArchiveData.h"
#include "data/SessionRecords.h"
#include "data/UsableFiles.h"
#include "platform/AtomicFile.h"

ArchiveActions::Result ArchiveActions::restoreToProjects(const ArchiveGroup &group)
{
    Result result;
    // The selection is kept on success, since finish is told not to drop it.
    if (!ProjectsStore::removeSession(group.name)) {
        result.failed = Step::bundles;
        result.refusal = FileTrouble::saveFailed(QString());
    }
    finish(result, group.name, false);
    return result;
}

ArchiveActions::Result ArchiveActions::clearFromList(const ArchiveGroup &group)
{
    Result result;
    switch (HiddenArchiveSessionsStore::add(group.name)) {
    case HiddenList::Change::done: break;
    case HiddenList::Change::unreadable:
        // The fallthrough adds the failed step, and the isEmpty test there keeps this more exact
        // refusal from being overwritten.
        result.refusal = FileTrouble::nothingChanged(kHiddenArchiveSessionsFileName);
        [[fallthrough]];
    case HiddenList::Change::writeFailed:
        result.failed = Step::hiddenList;
        if (result.refusal.isEmpty())
            result.refusal = FileTrouble::saveFailed(QString());
        break;
    }
    finish(result, group.name, true);
    return result;
}

ArchiveActions::Result ArchiveActions::deleteSession(const ArchiveGroup &group)
{
    const Result result = deleteFiles(group);
    afterDelete(result, group.name);
    return result;
}

void ArchiveActions::afterDelete(const Result &result, const QString &name)
{
    // What changed must show, even when not all of it did.
    finish(result.changedFiles ? Result{} : result, name, true);
}

ArchiveActions::Result ArchiveActions::deleteFiles(const ArchiveGroup &group)
{
    const QString name = group.name;
    // This comes first so that an unusable file is found before anything is staged or removed.
    Result result = refuseUnusable();
    if (!result.ok())
        return result;
    // The references are staged before the rows go and put in place only after them:
    // a full disk, or a session that grew since the alert, leaves every file as it was,
    // and a crash between the two is finished or undone at the next launch as the log says.
    AtomicFile::Batch batch;
    // The batch must exist before this call, as the removals are staged rather than written until
    // commit. Returning early leaves it uncommitted.
    result = stripReferences(name, batch);
    if (!result.ok())
        return result;
    // The Archive's own grouping decides which rows go: "Unknown" takes the rows
    // without a project too, and the group named "" never does.
    const SessionsStore::AsShown done = SessionsStore::deleteLogsAsShown(
        [&](const std::optional<QString> &project) { return project.value_or(ArchiveGroups::kUnknownName) == name; },
        {group.logCount(), group.totalSeconds});
    const bool logUnusable = done.edit.status == SessionLogEdit::Result::Status::unusable;
    // Zero removed rows is a failure only if the alert showed some. A group with 0 logs passes, so
    // its references are still cleared.
    if (logUnusable || (done.rows == 0 && group.logCount() > 0)) {
        result.failed = Step::logs;
        result.refusal = logRefusal(name, done);
    } else if (!batch.commit()) {
        result.failed = Step::bundles;
        // When true, the refusal says the delete finished in part, and afterDelete swaps the
        // failure for an empty Result so that the model still refreshes.
        result.changedFiles = batch.changedAny();
        result.refusal = result.changedFiles ? FileTrouble::finishedInPart(QStringLiteral("The session was deleted"), batch)
                                             : FileTrouble::saveFailed(batch.failure(), QString());
    }
    return result;
}

ArchiveActions::Result ArchiveActions::refuseUnusable()
{
    using UsableFiles::File;
    // The log is read once, by its edit, which refuses an unusable one.
    const std::pair<File, Step> files[] = {{File::projects, Step::bundles},
                                           {File::clientDrafts, Step::drafts},
                                           {File::hiddenArchiveSessions, Step::hiddenList}};
    Result result;
    for (const auto &[file, step] : files) {
        // Asking about one file at a time ties the unusable file to its step; the first one found
        // ends the search.
        if (const auto unusable = UsableFiles::firstUnusable({file})) {
            result.failed = step;
            result.refusal = FileTrouble::nothingChanged(*unusable);
            break;
        }
    }
    return result;
}

QString ArchiveActions::logRefusal(const QString &name, const SessionsStore::AsShown &done)
{
    // Rows still present mean the session differs from the alert. If the alert showed 3 logs and
    // done.now counts 4, the refusal is built from the current total. The other causes are
    // considered only after this.
    if (done.now && done.now->rows > 0)
        return SessionsStore::deleteRefusal(name, done.now->seconds);
    if (done.edit.status == SessionLogEdit::Result::Status::unusable)
        return FileTrouble::nothingChanged(QString(kSessionsFileName));
    return FileTrouble::saveFailed(done.edit.failure, QString());
}

ArchiveActions::Result ArchiveActions::stripReferences(const QString &name, const AtomicFile::Batch &batch)
{
    Result result;
    // The chain stops at the first store that fails, so failed names that store and the later ones
    // are not called.
    if (!ProjectsStore::removeSession(name))
        result.failed = Step::bundles;
    else if (!ClientDraftsStore::removeSession(name))
        result.failed = Step::drafts;
    else if (!HiddenArchiveSessionsStore::unhide(name))
        result.failed = Step::hiddenList;
    if (!result.ok())
        result.refusal = FileTrouble::saveFailed(batch.failure(), QString());
    return result;
}

void ArchiveActions::finish(const Result &result, const QString &name, bool dropSelection)
{
    if (!result.ok())
        return;
    // Another session's selection is left alone, and the key is cleared before the refresh so that
    // it does not outlive its row.
    if (dropSelection && m_data.selectedKey() == name)
        m_data.setSelectedKey(std::nullopt);
    m_data.refresh();
}

QString ArchiveActions::deleteTitle()
{
    return QStringLiteral("Delete this session?");
}

QString ArchiveActions::deleteMessage(const ArchiveGroup &group)
{
    // The count picks the noun: 1 gives "1 log", while 0 and 2 give "logs".
    const qsizetype rows = group.logCount();
    return QStringLiteral("\u201C") + group.name + QStringLiteral("\u201D and every log under it (")
           + ArchiveGroups::hoursMinutes(group.totalSeconds) + QStringLiteral(", ") + QString::number(rows)
           + (rows == 1 ? QStringLiteral(" log") : QStringLiteral(" logs"))
           + QStringLiteral(") will be removed from disk. Bundle and draft references are stripped too. "
                            "This can't be undone.");
}

QString ArchiveActions::failureMessage(const Result &result, bool deleting)
{
    if (result.ok())
        return QString();
    // A specific refusal wins; the general sentences below serve only a failure that carries none.
    if (!result.refusal.isEmpty())
        return result.refusal;
    // The caller has to say that it was deleting, because a delete can fail at the same steps as
    // the other two actions.
    if (deleting)
        return QStringLiteral("Couldn't delete, the session may have already changed. Try again?");
    // Outside a delete, the step is enough: clearing fails only at hiddenList and restoring only
    // at bundles.
    return result.failed == Step::hiddenList
               ? QStringLiteral("Couldn't clear from list, the session may have already changed. Try again?")
               : QStringLiteral("Couldn't restore, the session may have already changed. Try again?");
}
