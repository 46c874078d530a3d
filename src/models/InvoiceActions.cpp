#include "models/InvoiceActions.h"

#include "data/HiddenList.h"
#include "data/InvoicesStore.h"
#include "data/ProjectsStore.h"
#include "data/SessionsStore.h"

#include <QSet>

namespace InvoiceActions {

namespace {
Outcome applyMark(const std::optional<QStringList> &projectNames, bool billed)
{
    if (!projectNames)
        return Outcome::failed;
    syncBilledFlags(*projectNames, billed);
    return Outcome::done;
}
} // namespace

Outcome markPaid(const InvoiceRecord &record)
{
    return applyMark(InvoicesStore::markPaid(record), true);
}

Outcome markUnpaid(const InvoiceRecord &record)
{
    return applyMark(InvoicesStore::markUnpaid(record), false);
}

void syncBilledFlags(const QStringList &projectNames, bool billed)
{
    if (projectNames.isEmpty())
        return;
    const NameLists bundles = ProjectsStore::loadAll();
    QSet<QString> sessions;
    for (const QString &project : projectNames) {
        for (const QString &session : bundles.value(project))
            sessions.insert(session);
        sessions.insert(project);
    }
    if (billed)
        SessionsStore::markLogsBilled(sessions);
    else
        SessionsStore::markLogsUnbilled(sessions);
}

Outcome clearFromList(const InvoiceRecord &record)
{
    return HiddenInvoicesStore::hide(record.compoundKey()) ? Outcome::done : Outcome::failed;
}

} // namespace InvoiceActions
