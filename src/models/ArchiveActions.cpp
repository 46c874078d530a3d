#include "models/ArchiveActions.h"

#include "data/ClientDraftsStore.h"
#include "data/FileTrouble.h"
#include "data/HiddenList.h"
#include "data/ProjectsStore.h"
#include "data/SessionsStore.h"
#include "models/ArchiveData.h"
#include "platform/AtomicFile.h"

ArchiveActions::Result ArchiveActions::restoreToProjects(const ArchiveGroup &group)
{
    Result result;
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
    const QString name = group.name;
    // The references are staged before the rows go and put in place only after them:
    // a full disk, or a session that grew since the alert, leaves every file as it was.
    AtomicFile::Batch batch;
    Result result = stripReferences(name);
    if (result.ok()) {
        // The Archive's own grouping decides which rows go: "Unknown" takes the rows
        // without a project too, and the group named "" never does.
        const SessionsStore::AsShown done = SessionsStore::deleteLogsAsShown(
            [&](const std::optional<QString> &project) { return project.value_or(ArchiveGroups::kUnknownName) == name; },
            {group.logCount(), group.totalSeconds});
        if (done.rows == 0 && group.logCount() > 0) {
            result.failed = Step::logs;
            result.refusal = done.now && done.now->rows > 0 ? SessionsStore::deleteRefusal(name, done.now->seconds)
                                                            : FileTrouble::saveFailed(QString());
        } else if (!batch.commit()) {
            result.failed = Step::bundles;
        }
    }
    finish(result, name, true);
    return result;
}

ArchiveActions::Result ArchiveActions::stripReferences(const QString &name)
{
    Result result;
    if (!ProjectsStore::removeSession(name))
        result.failed = Step::bundles;
    else if (!ClientDraftsStore::removeSession(name))
        result.failed = Step::drafts;
    else if (!HiddenArchiveSessionsStore::unhide(name))
        result.failed = Step::hiddenList;
    if (!result.ok())
        result.refusal = FileTrouble::saveFailed(QString());
    return result;
}

void ArchiveActions::finish(const Result &result, const QString &name, bool dropSelection)
{
    if (!result.ok())
        return;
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
    if (!result.refusal.isEmpty())
        return result.refusal;
    if (deleting)
        return QStringLiteral("Couldn't delete, the session may have already changed. Try again?");
    return result.failed == Step::hiddenList
               ? QStringLiteral("Couldn't clear from list, the session may have already changed. Try again?")
               : QStringLiteral("Couldn't restore, the session may have already changed. Try again?");
}
