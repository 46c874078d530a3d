#include "models/InvoiceActions.h"

#include "data/FileTrouble.h"
#include "data/HiddenList.h"
#include "data/InvoicesStore.h"
#include "data/ProjectsStore.h"
#include "data/SessionRecords.h"
#include "data/SessionsStore.h"
#include "platform/AtomicFile.h"

#include <QSet>
#include <functional>
#include <optional>

namespace InvoiceActions {

namespace {

// The files a mark writes after the ledger, looked at before the ledger is written:
// the first that exists but cannot be used. A missing projects file reads as no
// bundles, a missing log as no rows to flag.
std::optional<QString> firstUnusable()
{
    if (!SessionsStore::logUsable())
        return QString(kSessionsFileName);
    if (!ProjectsStore::read())
        return QString(kProjectsFileName);
    return std::nullopt;
}

Result applyMark(const std::function<InvoicesStore::Mark()> &write, bool billed)
{
    if (const std::optional<QString> file = firstUnusable())
        return Result{Outcome::unreadable, *file};
    // The ledger is staged, the log's flags written, and only then the ledger put in
    // place: a failure at either leaves both as they were.
    AtomicFile::Batch batch;
    const InvoicesStore::Mark mark = write();
    using Done = InvoicesStore::Mark::Outcome;
    switch (mark.outcome) {
    case Done::marked: break;
    case Done::unreadable: return Result{Outcome::unreadable, QString(kInvoicesFileName)};
    case Done::notFound:
    case Done::writeFailed: return Result{Outcome::failed, QString()};
    }
    syncBilledFlags(mark.projectNames, billed, mark.stillPaidProjects);
    if (!batch.commit())
        return Result{Outcome::failed, QString()};
    return Result{};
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

void syncBilledFlags(const QStringList &projectNames, bool billed, const QStringList &keepBilled)
{
    if (projectNames.isEmpty())
        return;
    const NameLists bundles = ProjectsStore::loadAll();
    QSet<QString> sessions = sessionsOf(bundles, projectNames);
    if (billed) {
        SessionsStore::markLogsBilled(sessions);
        return;
    }
    sessions.subtract(sessionsOf(bundles, keepBilled));
    if (!sessions.isEmpty())
        SessionsStore::markLogsUnbilled(sessions);
}

Result clearFromList(const InvoiceRecord &record)
{
    switch (HiddenInvoicesStore::add(record.compoundKey())) {
    case HiddenList::Change::done: return Result{};
    case HiddenList::Change::unreadable: return Result{Outcome::unreadable, QString(kHiddenInvoicesFileName)};
    case HiddenList::Change::writeFailed: break;
    }
    return Result{Outcome::failed, QString()};
}

QString unreadableMessage(const QString &fileName)
{
    return FileTrouble::nothingChanged(fileName);
}

} // namespace InvoiceActions
