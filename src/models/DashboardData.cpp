/*
 * Serves requests for the dashboard's figures: requests only record what is wanted, serve() turns
 * that into a cache lookup or a worker job, and apply() merges the result into the snapshot. A
 * request goes through schedule() to serve() on a later turn; if the log is not settled, it stays
 * in m_wanted until the service's changed() signal asks again. The key made in serve() decides
 * whether kept figures can be reused. m_wanted and m_running tell a card request when it has to
 * become a full one.
 */
#include "models/DashboardData.h"

#include "data/AppDataPaths.h"
#include "data/InvoiceRecord.h"
#include "data/LiveSession.h"
#include "data/PlannedProjectsStore.h"
#include "data/PrefsStore.h"
#include "data/SessionAssignmentStore.h"
#include "engine/FileStamp.h"
#include "engine/KeptLedger.h"
#include "platform/Clock.h"
#include "platform/TimingLog.h"

#include <QTimer>

namespace {

using TimeAggregator::Context;

const QString kSlot = QStringLiteral("dashboard");

Context contextOf(const DashboardInput &input)
{
    return Context::build(input.log, PlannedProjectsStore::loadAll(), SessionAssignmentStore::loadAll(), input.live,
                          input.now, &input.kept);
}

// The small files the figures read besides the log, as they stand: a change to any
// of them is a new key.
QByteArray inputsIdentity()
{
    QByteArray id;
    // The key is made before the worker reads these files. A write in between leaves newer figures
    // under the old key, which the next request no longer matches, so they are derived again.
    for (const QLatin1StringView name : {kPlannedProjectsFileName, kSessionAssignmentsFileName, kInvoicesFileName})
        id += FileStamp::of(AppDataPaths::filePath(name)).identity() + '/';
    return id;
}

} // namespace

TimeAggregator::DashboardFigures DashboardEngine::figures(const DashboardInput &input)
{
    const Context context = contextOf(input);
    TimeAggregator::DashboardFigures figures;
    figures.summary = context.summary(input.period, input.now);
    figures.projects = context.aggregate(input.period, TimeGrouping::projects, input.now);
    // Left unset when the grouping is by project: apply() then uses the project aggregate for the
    // card too, which saves a second pass.
    if (input.grouping == TimeGrouping::apps)
        figures.apps = context.aggregate(input.period, TimeGrouping::apps, input.now);
    figures.nextSteps = context.nextSteps(KeptLedger::records());
    return figures;
}

TimeAggregate DashboardEngine::card(const DashboardInput &input)
{
    return contextOf(input).aggregate(input.period, input.grouping, input.now);
}

// Construction only connects and asks for nothing: the first figures come from a later request or
// from the service's changed().
DashboardData::DashboardData(SessionLogService &logs, Period initialPeriod, const LiveSession &live,
                             DashboardEngine engine, QObject *parent)
    : QObject(parent), m_logs(logs), m_live(live), m_engine(std::move(engine)), m_period(initialPeriod),
      m_lastRefresh(distantPast()), m_kept(std::make_shared<Context::Kept>()),
      m_work(logs, this, [this](Result result) { apply(std::move(result)); })
{
    // A new reading brings new figures; a request that waited for it is served now.
    connect(&logs, &SessionLogService::changed, this, [this] { requestFull(m_grouping); });
}

DashboardData::~DashboardData() = default;

QDateTime DashboardData::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

QString DashboardData::greetingName() const
{
    return PrefsStore::loadSnapshot().yourName;
}

void DashboardData::setPeriod(Period period)
{
    if (period != m_period) {
        m_period = period;
        Q_EMIT periodChanged(m_period);
    }
    refresh();
}

void DashboardData::refresh()
{
    m_lastRefresh = Clock::now();
    Q_EMIT lastRefreshChanged(m_lastRefresh);
    requestFull(m_grouping);
}

void DashboardData::requestFull(TimeGrouping grouping)
{
    m_grouping = grouping;
    m_wanted = Kind::full;
    schedule();
}

void DashboardData::requestCard(TimeGrouping grouping)
{
    m_grouping = grouping;
    // A newer job supersedes a full one on its way, whose summary would be lost with
    // it: the card is then asked as a full request.
    const Kind at = m_running == Kind::full ? Kind::full : Kind::card;
    // Relies on the order none < card < full, so a waiting full request is never lowered. A
    // refresh() followed by requestCard(projects) in one turn ends as a single full request
    // grouped by project.
    m_wanted = std::max(m_wanted, at);
    schedule();
}

void DashboardData::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &DashboardData::serve);
}

void DashboardData::serve()
{
    // Cleared before the early returns, otherwise a request made while the log is unsettled would
    // block every later schedule().
    m_scheduled = false;
    if (m_wanted == Kind::none)
        return;
    const DecodedLog *log = m_logs.settled();
    if (!log)
        return; // served again when the reading under way arrives
    // Taken only once the log is there, so that the return above leaves the request waiting.
    const Kind kind = std::exchange(m_wanted, Kind::none);
    if (lcTiming().isDebugEnabled())
        m_servedAt = TimingLog::sinceProcessStart();

    const QDateTime now = Clock::now();
    const QDateTime local = now.toLocalTime();
    // The moment itself stays out of the key, since it would differ at nearly every request; the
    // local date, the UTC offset and the live unit stand for it.
    const Key key{kind,         log->version,         m_period, m_grouping, local.date(), local.offsetFromUtc(),
                  Context::liveUnitOf(m_live, now), inputsIdentity()};
    m_running = kind;
    if (const auto ready = m_logs.figures().find<Key, Result>(kSlot, key)) {
        // A job still under way answers an earlier request and must not land on top of these
        // figures.
        m_work.cancel();
        apply(*ready);
        return;
    }
    // Everything the worker needs, as values of its own.
    const auto live = std::make_shared<const LiveSessionCopy>(m_live, now);
    // The input holds plain references to the live copy and to the kept names. The two shared
    // pointers captured beside it keep both alive for as long as the job exists.
    m_work.start(m_logs.derivation<Key, Result>(
        kSlot, key,
        [kind, input = DashboardInput{log->log, m_period, m_grouping, now, *live, *m_kept}, live, kept = m_kept,
         engine = m_engine] {
            Result result{kind, {}, {}};
            if (kind == Kind::full)
                result.full = engine.full(input);
            else
                result.card = engine.cardOnly(input);
            return result;
        }));
}

void DashboardData::apply(Result result)
{
    // Reset before any signal goes out, so that a slot asking for a card from changed() is not
    // raised to a full request.
    m_running = Kind::none;
    // Starts from the last figures because a card result replaces yourTime alone.
    DashboardSnapshot next = m_snapshot;
    if (result.full) {
        TimeAggregator::DashboardFigures &figures = *result.full;
        next.summary = figures.summary;
        // Copied, not moved, and before the next statement, which may move the whole project
        // aggregate into the card.
        next.projectEntities = figures.projects.entities;
        next.yourTime = figures.apps ? std::move(*figures.apps) : std::move(figures.projects);
        next.nextSteps = std::move(figures.nextSteps);
    } else if (result.card) {
        next.yourTime = std::move(*result.card);
    }
    if (!(next == m_snapshot)) {
        m_snapshot = std::move(next);
        Q_EMIT changed();
    }
    if (result.kind == Kind::full) {
        m_ready = true;
        // With when the request was served, so that figures can be told from figures
        // asked before a given change.
        qCDebug(lcTiming, "figures applied %lld read from %lld", TimingLog::sinceProcessStart(), m_servedAt);
        Q_EMIT fullApplied();
    }
}
