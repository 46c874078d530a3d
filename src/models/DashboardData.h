#pragma once

#include "data/Period.h"

#include <QDateTime>
#include <QObject>

// The main window's period model: the chosen period and the moment of the last
// refresh. The dashboard recomputes whenever lastRefreshChanged() fires; the figures
// themselves live with the dashboard, not here.
class DashboardData : public QObject
{
    Q_OBJECT
public:
    explicit DashboardData(Period initialPeriod, QObject *parent = nullptr);

    // The stamp before the first refresh: earlier than any real moment.
    static QDateTime distantPast();

    Period period() const { return m_period; }
    // Stores the period (periodChanged() only when it differs) and always refreshes.
    void setPeriod(Period period);

    QDateTime lastRefresh() const { return m_lastRefresh; }
    // Stamps now; observers hear of every refresh, even one within the same millisecond.
    void refresh();

Q_SIGNALS:
    void periodChanged(Period period);
    void lastRefreshChanged(const QDateTime &lastRefresh);

private:
    Period m_period;
    QDateTime m_lastRefresh;
};
