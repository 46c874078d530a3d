/*
 * Computes the dashboard's figures and keeps the last ones, so that a call with unchanged inputs
 * is answered from memory. One Reuse object for the whole process holds the loaded inputs, the
 * name binding and the figures, and each function that uses it holds its mutex to the end. Figures
 * are reused only if the request, the inputs, the ledger and the session log are all unchanged;
 * otherwise they are rebuilt as a whole.
 */
#include "engine/TimeAggregator.h"

#include "data/AppDataPaths.h"
#include "data/InvoiceRecord.h"
#include "data/PlannedProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "engine/KeptLedger.h"
#include "engine/StampedLoad.h"

#include <mutex>

namespace TimeAggregator {

namespace {

// What a recompute's figures depend on besides the files.
struct Request
{
    Period period;
    TimeGrouping grouping;
    QDate today;
    // Kept beside the day, since a change of time zone can move the local midnights while the date
    // stays the same.
    int utcOffset;
    // Includes the elapsed seconds, so a running session makes the kept figures stale as it grows.
    std::optional<Unit> live;

    bool operator==(const Request &) const = default;
};

// Kept between recomputes: the inputs as last loaded, the names matched under them,
// and the last figures with what they were computed from.
struct Reuse
{
    // Guards all the fields below. It is not recursive, which is why recompute, already holding
    // it, calls Context::build and not Context::load.
    std::mutex mutex;
    StampedLoad<QList<PlannedProject>> planned;
    StampedLoad<ProjectAssignment::Corrections> corrections;
    std::shared_ptr<const InvoiceLedger::Read> ledger; // as the figures last used it
    Context::Kept kept;

    quint64 inputsVersion = 0; // moves whenever the projects or the corrections change
    std::optional<Request> request;
    quint64 logGeneration = 0;
    quint64 figuresInputsVersion = 0;
    std::optional<DashboardFigures> figures;

    struct Inputs
    {
        // References and not copies: use them only under the lock, before another call can reload
        // the files.
        const QList<PlannedProject> &planned;
        const ProjectAssignment::Corrections &corrections;
    };
    Inputs inputs()
    {
        bool plannedChanged = false;
        bool correctionsChanged = false;
        const auto &p = planned.get(AppDataPaths::filePath(kPlannedProjectsFileName), PlannedProjectsStore::loadAll,
                                    plannedChanged);
        const auto &c = corrections.get(AppDataPaths::filePath(kSessionAssignmentsFileName),
                                        SessionAssignmentStore::loadAll, correctionsChanged);
        // Counted, not just told: a change seen by one kind of call must still reach
        // the figures kept by another.
        if (plannedChanged || correctionsChanged)
            ++inputsVersion;
        return {p, c};
    }
};

Reuse &reuse()
{
    static Reuse r;
    return r;
}

} // namespace

// The lock spans the build as well, because build reads and updates r.kept and works from
// references into the loaded inputs.
Context Context::load(const QDateTime &now, const LiveSession &live)
{
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    const Reuse::Inputs inputs = r.inputs();
    return build(SessionLog::load(), inputs.planned, inputs.corrections, live, now, &r.kept);
}

DashboardFigures recompute(Period period, TimeGrouping grouping, const QDateTime &now, const LiveSession &live)
{
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    const QDateTime local = now.toLocalTime();
    const Request request{period, grouping, local.date(), local.offsetFromUtc(), Context::liveUnitOf(live, now)};
    const Reuse::Inputs inputs = r.inputs();
    // Read once, so that the change check and the next steps at the end see the same ledger.
    std::shared_ptr<const InvoiceLedger::Read> ledger = KeptLedger::read();
    // Compares the pointers and not the contents. r.ledger keeps the previous read alive, so a
    // different one cannot turn up at the same address.
    const bool ledgerChanged = ledger != r.ledger;
    r.ledger = ledger;
    if (r.figures && r.figuresInputsVersion == r.inputsVersion && !ledgerChanged && r.request == request
        && SessionLog::unchangedSince(r.logGeneration))
        return *r.figures;
    // Dropped before the rebuild: the new ledger is already recorded above, so if the work below
    // threw, the old figures would pass for current on the next call.
    r.figures.reset();
    quint64 generation = 0;
    std::shared_ptr<const SessionLog> log = SessionLog::load(&generation);
    const Context context = Context::build(std::move(log), inputs.planned, inputs.corrections, live, now, &r.kept);
    DashboardFigures figures;
    figures.summary = context.summary(period, now);
    // Projects are computed for either grouping, apps only on request. This is why the grouping is
    // part of the request that is compared.
    figures.projects = context.aggregate(period, TimeGrouping::projects, now);
    if (grouping == TimeGrouping::apps)
        figures.apps = context.aggregate(period, TimeGrouping::apps, now);
    figures.nextSteps = context.nextSteps(ledger->records);
    r.request = request;
    r.figuresInputsVersion = r.inputsVersion;
    r.logGeneration = generation;
    r.figures = figures;
    return figures;
}

// Without figures the next recompute has to rebuild. The version numbers can stay, as they are
// compared only when figures exist.
void forgetReuse()
{
    Reuse &r = reuse();
    std::lock_guard lock(r.mutex);
    r.planned.forget();
    r.corrections.forget();
    r.ledger.reset();
    r.figures.reset();
    r.request.reset();
    SessionLog::forgetReuse();
}

} // namespace TimeAggregator
