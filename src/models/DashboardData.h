#pragma once

#include "data/Period.h"
#include "engine/TimeAggregator.h"

#include <QDateTime>
#include <QObject>
#include <functional>

class LiveSession;

// What the Dashboard draws, from one recompute. The time-by-project list always
// groups by project; the "Your time" card follows the visit's grouping.
struct DashboardSnapshot
{
    DashboardSummary summary;
    QList<TimeEntity> projectEntities;
    TimeAggregate yourTime{TimeGrouping::apps, Period::all, {}, 0, {}};
    NextSteps nextSteps;

    bool operator==(const DashboardSnapshot &) const = default;
};

// The engine calls the model makes; tests replace them to count or pace requests.
struct DashboardEngine
{
    std::function<TimeAggregator::DashboardFigures(Period, TimeGrouping, const QDateTime &, const LiveSession &)>
        full = TimeAggregator::recompute;
    std::function<TimeAggregate(Period, TimeGrouping, const QDateTime &, const LiveSession &)> card =
        TimeAggregator::aggregate;
};

// The main window's period model: the chosen period, the moment of the last
// refresh, and the dashboard's figures. Requests made within one turn of the event
// loop are served once, on a later turn; until then the last figures stay.
class DashboardData : public QObject
{
    Q_OBJECT
public:
    DashboardData(Period initialPeriod, const LiveSession &live, DashboardEngine engine = {},
                  QObject *parent = nullptr);

    // The stamp before the first refresh: earlier than any real moment.
    static QDateTime distantPast();

    Period period() const { return m_period; }
    // Stores the period (periodChanged() only when it differs) and always refreshes.
    void setPeriod(Period period);

    QDateTime lastRefresh() const { return m_lastRefresh; }
    // Stamps now and asks for all figures; observers hear of every refresh, even one
    // within the same millisecond.
    void refresh();

    TimeGrouping grouping() const { return m_grouping; }
    // All figures, with the card grouped as given.
    void requestFull(TimeGrouping grouping);
    // Only the card's figures; folded into a full request still waiting, which then
    // takes this grouping.
    void requestCard(TimeGrouping grouping);

    const DashboardSnapshot &snapshot() const { return m_snapshot; }

Q_SIGNALS:
    void periodChanged(Period period);
    void lastRefreshChanged(const QDateTime &lastRefresh);
    void changed();
    // After every full result, whether or not the figures moved.
    void fullApplied();

private:
    void schedule();
    void serve();

    const LiveSession &m_live;
    DashboardEngine m_engine;
    Period m_period;
    QDateTime m_lastRefresh;
    TimeGrouping m_grouping = TimeGrouping::apps;
    bool m_fullWanted = false;
    bool m_cardWanted = false;
    bool m_scheduled = false;
    DashboardSnapshot m_snapshot;
};
