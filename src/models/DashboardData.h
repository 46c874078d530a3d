#pragma once

#include "data/Period.h"
#include "engine/TimeAggregator.h"

#include <QDateTime>
#include <QFutureWatcher>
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
// They run on a worker, with values of their own, unless `inPlace` asks for the UI
// thread (for tests that count calls turn by turn).
struct DashboardEngine
{
    std::function<TimeAggregator::DashboardFigures(Period, TimeGrouping, const QDateTime &, const LiveSession &)>
        full = TimeAggregator::recompute;
    std::function<TimeAggregate(Period, TimeGrouping, const QDateTime &, const LiveSession &)> card =
        TimeAggregator::aggregate;
    bool inPlace = false;
};

// The main window's period model: the chosen period, the moment of the last
// refresh, and the dashboard's figures. Requests made within one turn of the event
// loop are served once, on a later turn, and computed on a worker; the result comes
// back to the UI thread, and until then the last figures stay. A request made while
// another computes supersedes it: only the latest result is ever applied.
class DashboardData : public QObject
{
    Q_OBJECT
public:
    DashboardData(Period initialPeriod, const LiveSession &live, DashboardEngine engine = {},
                  QObject *parent = nullptr);
    ~DashboardData() override;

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
    // A request is waiting or computing.
    bool busy() const { return m_wanted != Kind::none || m_running != Kind::none; }

    enum class Kind { none, card, full }; // ordered: a full request covers a card one
    struct Result
    {
        Kind kind = Kind::none;
        std::optional<TimeAggregator::DashboardFigures> full;
        std::optional<TimeAggregate> card;
    };

Q_SIGNALS:
    void periodChanged(Period period);
    void lastRefreshChanged(const QDateTime &lastRefresh);
    void changed();
    // After every full result, whether or not the figures moved.
    void fullApplied();

private:
    void schedule();
    void serve();
    void finished();
    void apply(Result result);

    const LiveSession &m_live;
    DashboardEngine m_engine;
    Period m_period;
    QDateTime m_lastRefresh;
    TimeGrouping m_grouping = TimeGrouping::apps;
    Kind m_wanted = Kind::none;  // waiting for the next turn
    Kind m_running = Kind::none; // computing
    bool m_scheduled = false;
    qint64 m_servedAt = 0; // when the running request was handed to the worker, for the timing log
    QFutureWatcher<Result> m_watcher;
    std::optional<Result> m_inPlaceResult;
    DashboardSnapshot m_snapshot;
};
