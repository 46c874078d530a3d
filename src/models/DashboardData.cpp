#include "models/DashboardData.h"

#include "data/LiveSession.h"
#include "platform/Clock.h"
#include "platform/TimingLog.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using Job = std::function<DashboardData::Result()>;

} // namespace

DashboardData::DashboardData(Period initialPeriod, const LiveSession &live, DashboardEngine engine, QObject *parent)
    : QObject(parent), m_live(live), m_engine(std::move(engine)), m_period(initialPeriod),
      m_lastRefresh(distantPast())
{
    connect(&m_watcher, &QFutureWatcher<Result>::finished, this, &DashboardData::finished);
}

DashboardData::~DashboardData()
{
    // The worker uses only values it owns, but the engine's calls may belong to the
    // caller: they must not outlive this model.
    m_watcher.waitForFinished();
}

QDateTime DashboardData::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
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
    // A full result on its way would bring the old grouping's card: it is asked again.
    const Kind at = m_running == Kind::full ? Kind::full : Kind::card;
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
    m_scheduled = false;
    if (m_wanted == Kind::none || m_running != Kind::none)
        return; // a request still computing is followed up when it ends
    const Kind kind = std::exchange(m_wanted, Kind::none);

    // Everything the worker needs, as values of its own.
    const QDateTime now = Clock::now();
    const LiveSessionCopy live(m_live, now);
    const Period period = m_period;
    const TimeGrouping grouping = m_grouping;
    const DashboardEngine engine = m_engine;
    const Job job = [kind, now, live, period, grouping, engine] {
        Result result{kind, {}, {}};
        if (kind == Kind::full)
            result.full = engine.full(period, grouping, now, live);
        else
            result.card = engine.card(period, grouping, now, live);
        return result;
    };
    m_running = kind;
    if (lcTiming().isDebugEnabled())
        m_servedAt = TimingLog::sinceProcessStart();
    if (m_engine.inPlace) {
        m_inPlaceResult = job();
        finished();
    } else {
        m_watcher.setFuture(QtConcurrent::run(job));
    }
}

void DashboardData::finished()
{
    Result result = m_engine.inPlace ? std::move(*m_inPlaceResult) : m_watcher.result();
    m_inPlaceResult.reset();
    m_running = Kind::none;
    // A newer request supersedes this result: only the latest is ever applied.
    if (m_wanted != Kind::none) {
        serve();
        return;
    }
    apply(std::move(result));
}

void DashboardData::apply(Result result)
{
    DashboardSnapshot next = m_snapshot;
    if (result.full) {
        TimeAggregator::DashboardFigures &figures = *result.full;
        next.summary = figures.summary;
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
        // With when the log was read for them, so that figures can be told from
        // figures read before a given change.
        qCDebug(lcTiming, "figures applied %lld read from %lld", TimingLog::sinceProcessStart(), m_servedAt);
        Q_EMIT fullApplied();
    }
}
