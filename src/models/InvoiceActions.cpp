#include "models/InvoiceActions.h"

#include "data/FileTrouble.h"
#include "data/HiddenList.h"
#include "data/InvoicesStore.h"
#include "data/ProjectsStore.h"
#include "data/SessionRecords.h"
#include "data/SessionsStore.h"
#include "data/UsableFiles.h"
#include "platform/AtomicFile.h"

#include <QSet>
#include <functional>
#include <optional>

namespace InvoiceActions {

namespace {

// The bundles a mark reads to find the log's rows, looked at before the ledger is
// staged: a missing projects file reads as no bundles. The log needs no look of its
// own: its edit refuses an unusable log, and the staged ledger is then thrown away.
std::optional<QString> firstUnusable()
{
    using UsableFiles::File;
    return UsableFiles::firstUnusable({File::projects});
}

Result failed(const QString &message)
{
    return Result{Outcome::failed, QString(), message};
}

// The log could not take the flags: the ledger is left as it was.
Result flagsRefused(const SessionLogEdit::Result &flags)
{
    using Status = SessionLogEdit::Result::Status;
    switch (flags.status) {
    case Status::unusable: return Result{Outcome::unreadable, QString(kSessionsFileName), QString()};
    case Status::keptChanging:
        return failed(QStringLiteral("Couldn't update the sessions: the tracker kept changing %1. Nothing was changed. "
                                     "Try again?")
                          .arg(kSessionsFileName));
    case Status::writeFailed:
    case Status::written:
    case Status::nothingToDo: break;
    }
    return failed(FileTrouble::saveFailed(flags.failure, QString()));
}

Result applyMark(const std::function<InvoicesStore::Mark()> &write, bool billed)
{
    if (const std::optional<QString> file = firstUnusable())
        return Result{Outcome::unreadable, *file, QString()};
    // The ledger is staged, the log's flags written, and only then the ledger put in
    // place: a failure at either leaves both as they were, and a crash between the two
    // is finished or undone at the next launch as the log says.
    AtomicFile::Batch batch;
    const InvoicesStore::Mark mark = write();
    using Done = InvoicesStore::Mark::Outcome;
    switch (mark.outcome) {
    case Done::marked: break;
    case Done::unreadable: return Result{Outcome::unreadable, QString(kInvoicesFileName), QString()};
    case Done::notFound: return failed(QString());
    case Done::writeFailed: return failed(FileTrouble::saveFailed(batch.failure(), QString()));
    }
    const SessionLogEdit::Result flags = syncBilledFlags(mark.projectNames, billed, mark.stillPaidProjects);
    if (flags.refused())
        return flagsRefused(flags);
    if (batch.commit())
        return Result{};
    if (!batch.changedAny())
        return failed(FileTrouble::saveFailed(batch.failure(), QString()));
    return failed(FileTrouble::finishedInPart(
        billed ? QStringLiteral("The sessions were flagged as billed") : QStringLiteral("The sessions' billed flags were cleared"),
        batch));
}

QSet<QString> sessionsOf(const NameLists &bundles, const QStringList &projectNames)
{
    QSet<QString> sessions;
    for (const QString &project : projectNames) {
        for (const QString &session : bundles.value(project))
            sessions.insert(session);
        sessions.insert(project);
    }
    return sessions;
}

} // namespace

Result markPaid(const InvoiceRecord &record)
{
    return applyMark([&] { return InvoicesStore::markPaid(record); }, true);
}

Result markUnpaid(const InvoiceRecord &record)
{
    return applyMark([&] { return InvoicesStore::markUnpaid(record); }, false);
}

SessionLogEdit::Result syncBilledFlags(const QStringList &projectNames, bool billed, const QStringList &keepBilled)
{
    if (projectNames.isEmpty())
        return {};
    const NameLists bundles = ProjectsStore::loadAll();
    QSet<QString> sessions = sessionsOf(bundles, projectNames);
    if (billed)
        return SessionsStore::markLogsBilled(sessions);
    sessions.subtract(sessionsOf(bundles, keepBilled));
    return SessionsStore::markLogsUnbilled(sessions);
}

Result clearFromList(const InvoiceRecord &record)
{
    switch (HiddenInvoicesStore::add(record.compoundKey())) {
    case HiddenList::Change::done: return Result{};
    case HiddenList::Change::unreadable: return Result{Outcome::unreadable, QString(kHiddenInvoicesFileName), QString()};
    case HiddenList::Change::writeFailed: break;
    }
    return failed(FileTrouble::saveFailed(QString()));
}

QString unreadableMessage(const QString &fileName)
{
    return FileTrouble::nothingChanged(fileName);
}

QString failureMessage(const Result &result, const QString &retry)
{
    switch (result.outcome) {
    case Outcome::done: break;
    case Outcome::failed: return result.message.isEmpty() ? retry : result.message;
    case Outcome::unreadable: return unreadableMessage(result.file);
    }
    return QString();
}

} // namespace InvoiceActions
