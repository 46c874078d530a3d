/*
 * Joins session time, invoice lines and bundle lists to planned projects through one text key,
 * projectMatchKey. The log and the invoices are each folded once into a hash by key, then every
 * project looks up its own totals, so no project scans the log again. Time is added across the
 * project's key and the keys of its bundled sessions, while money is taken from the project's own
 * key alone. Time sums go through addSaturating.
 */
#include "engine/ProjectMetrics.h"

#include "data/InvoiceRecord.h"
#include "data/ProjectsStore.h"
#include "data/SaturatingAdd.h"
#include "data/SessionRecords.h"
#include "data/TextOrder.h"
#include "engine/KeptLedger.h"
#include "engine/ProjectMatchKey.h"
#include "engine/SessionLog.h"

#include <QHashFunctions>
#include <QSet>
#include <limits>

namespace ProjectMetrics {

namespace {

QHash<QString, double> billedByKey(const QList<InvoiceRecord> &invoices)
{
    QHash<QString, double> billed;
    for (const InvoiceRecord &invoice : invoices) {
        for (const InvoiceProject &line : invoice.projects.value_or(QList<InvoiceProject>())) {
            // A line missing its name or amount, or with an amount of zero or less, adds nothing,
            // so negative lines don't reduce the total.
            if (line.name && line.amount && *line.amount > 0)
                billed[projectMatchKey(*line.name)] += *line.amount;
        }
    }
    return billed;
}

// Bundles whose titles share a key pool their sessions.
QHash<QString, QStringList> bundlesByKey(const NameLists &bundles)
{
    QHash<QString, QStringList> pooled;
    for (auto it = bundles.begin(); it != bundles.end(); ++it)
        pooled[projectMatchKey(it.key())] += it.value();
    return pooled;
}

QHash<QString, qint64> secondsByKey(const SessionLog &log)
{
    QHash<QString, qint64> seconds;
    for (size_t i = 0; i < log.figures.size(); ++i) {
        // Names without rows of their own, such as those found only in segments, are passed over.
        if (log.figures[i].rows == 0)
            continue;
        qint64 &total = seconds[projectMatchKey(log.names[qsizetype(i)])];
        total = addSaturating(total, log.figures[i].seconds);
    }
    return seconds;
}

// Projects sharing a key each get the full totals; nothing is divided between them, so adding up
// the results can count the same time twice.
QHash<QString, Result> computeFrom(const QList<PlannedProject> &projects, const QHash<QString, qint64> &seconds,
                                   const QList<InvoiceRecord> &invoices, const NameLists &bundleLists)
{
    QHash<QString, Result> results;
    const QHash<QString, double> billed = billedByKey(invoices);
    const QHash<QString, QStringList> bundles = bundlesByKey(bundleLists);

    for (const PlannedProject &project : projects) {
        const QString key = projectMatchKey(project.name);
        // A set, so a bundled session whose key equals the project's isn't added twice: "Acme
        // Promo" bundling "acme-promo" and "Cut 2" sums just acmepromo and cut2.
        QSet<QString> keys{key};
        for (const QString &session : bundles.value(key))
            keys.insert(projectMatchKey(session));
        Result result;
        for (const QString &k : keys)
            result.trackedSeconds = addSaturating(result.trackedSeconds, seconds.value(k));
        result.billed = billed.value(key);
        results.insert(project.id, result);
    }
    return results;
}

} // namespace

QHash<QString, Result> computeAll(const QList<PlannedProject> &projects, const SessionLog &log,
                                  const QList<InvoiceRecord> &invoices, const NameLists &bundles)
{
    if (projects.isEmpty())
        return {};
    return computeFrom(projects, secondsByKey(log), invoices, bundles);
}

QHash<QString, Result> computeAll(const QList<PlannedProject> &projects, const SessionLog &log)
{
    // Returning here spares reading the ledger and the bundles.
    if (projects.isEmpty())
        return {};
    return computeAll(projects, log, KeptLedger::records(), ProjectsStore::loadAll());
}

QStringList knownProjectNames(const SessionLog &log)
{
    QSet<QString> names;
    const NameLists bundles = ProjectsStore::loadAll();
    for (auto it = bundles.begin(); it != bundles.end(); ++it)
        names.insert(it.key());
    for (size_t i = 0; i < log.figures.size(); ++i) {
        if (log.figures[i].rows > 0)
            names.insert(log.names[qsizetype(i)]);
    }
    QStringList sorted = names.values();
    // The set yields its names in no fixed order.
    TextOrder::sort(sorted);
    return sorted;
}

size_t qHash(const Result &result, size_t seed)
{
    return qHashMulti(seed, result.trackedSeconds, result.billed);
}

} // namespace ProjectMetrics
