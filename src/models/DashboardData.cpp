#include "models/DashboardData.h"

#include "platform/Clock.h"


DashboardData::DashboardData(Period initialPeriod, QObject *parent)
    : QObject(parent), m_period(initialPeriod), m_lastRefresh(distantPast())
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
}
