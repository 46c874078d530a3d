#include "models/DashboardData.h"

#include "platform/Clock.h"

#include <QTimer>

DashboardData::DashboardData(Period initialPeriod, const LiveSession &live, DashboardEngine engine, QObject *parent)
    : QObject(parent), m_live(live), m_engine(std::move(engine)), m_period(initialPeriod),
      m_lastRefresh(distantPast())
{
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
    m_fullWanted = true;
    m_cardWanted = false;
    schedule();
}

void DashboardData::requestCard(TimeGrouping grouping)
{
    m_grouping = grouping;
    if (!m_fullWanted)
        m_cardWanted = true;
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
    const bool full = m_fullWanted;
    if (!full && !m_cardWanted)
        return;
    m_fullWanted = m_cardWanted = false;

    DashboardSnapshot next = m_snapshot;
    const QDateTime now = Clock::now();
    if (full) {
        TimeAggregator::DashboardFigures figures = m_engine.full(m_period, m_grouping, now, m_live);
        next.summary = figures.summary;
        next.projectEntities = figures.projects.entities;
        next.yourTime = figures.apps ? std::move(*figures.apps) : std::move(figures.projects);
        next.nextSteps = std::move(figures.nextSteps);
    } else {
        next.yourTime = m_engine.card(m_period, m_grouping, now, m_live);
    }
    if (!(next == m_snapshot)) {
        m_snapshot = std::move(next);
        Q_EMIT changed();
    }
    if (full)
        Q_EMIT fullApplied();
}
