#pragma once

#include "data/InvoiceRecord.h"
#include "data/NameLists.h"
#include "data/PlannedProject.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class SessionLog;

// Tracked time and billed money per planned project, by name alone: the session
// log rows and invoice lines whose names share the project's name key, widened by
// the sessions the project bundles file under that name. It does not follow the
// session-to-project matching.
namespace ProjectMetrics {

struct Result
{
    qint64 trackedSeconds = 0;
    double billed = 0;

    bool operator==(const Result &) const = default;
};

// One entry per project id; a later project with the same id replaces an earlier one.
// Over a session log already decoded, with the ledger and the bundles as read.
QHash<QString, Result> computeAll(const QList<PlannedProject> &projects, const SessionLog &log,
                                  const QList<InvoiceRecord> &invoices, const NameLists &bundles);
// The same, reading the ledger and the bundles.
QHash<QString, Result> computeAll(const QList<PlannedProject> &projects, const SessionLog &log);

// Bundle titles and session names as they are, once each, in plain text order: the
// project editor's name suggestions.
QStringList knownProjectNames(const SessionLog &log);

// Beside the type, so that lookup finds it wherever a hash of results is instantiated.
size_t qHash(const Result &result, size_t seed = 0);

} // namespace ProjectMetrics
