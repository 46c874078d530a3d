#pragma once

#include "data/Period.h"
#include "engine/TimeAggregator.h"

#include "models/LatestWork.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

class LiveSession;
class SessionLogService;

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

// What one derivation starts from: the shared decoded log and the moment's values.
// The small files (projects, corrections, invoices) are read on the worker.
struct DashboardInput
{
    std::shared_ptr<const SessionLog> log;
    Period period = Period::all;
    TimeGrouping grouping = TimeGrouping::apps;
    QDateTime now;
    const LiveSession &live;
    // Names matched before, kept from one derivation of this model to the next.
    TimeAggregator::Context::Kept &kept;
};

// The engine calls the model makes on the worker; tests replace them to count or pace requests.
struct DashboardEngine
{
    static TimeAggregator::DashboardFigures figures(const DashboardInput &input);
    static TimeAggregate card(const DashboardInput &input);

    std::function<TimeAggregator::DashboardFigures(const DashboardInput &)> full = figures;
    std::function<TimeAggregate(const DashboardInput &)> cardOnly = card;
};

// The main window's period model: the chosen period, the moment of the last
// refresh, and the dashboard's figures. Requests made within one turn of the event
// loop are served once, on a later turn, and derived on the log service's workers
// from its decoded log; the result comes back to the UI thread, and until then the
// last figures stay. Only the latest result is ever applied, and figures already
// derived from the same log and inputs are taken from the service's cache.
class DashboardData : public QObject
{
    Q_OBJECT
public:
    DashboardData(SessionLogService &logs, Period initialPeriod, const LiveSession &live, DashboardEngine engine = {},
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
    // A full result has been applied: until then the snapshot's zeros stand for no
    // figures at all, not for an empty period.
    bool ready() const { return m_ready; }
    // The name the greeting addresses, as the settings hold it when asked (empty for
    // none): the screen asks on each visit and on each change of the settings.
    QString greetingName() const;
    // A request is waiting, for its turn or for the log, or computing.
    bool busy() const { return m_wanted != Kind::none || m_work.busy(); }

    enum class Kind { none, card, full }; // ordered: a full request covers a card one
    struct Result
    {
        Kind kind = Kind::none;
        std::optional<TimeAggregator::DashboardFigures> full;
        std::optional<TimeAggregate> card;
    };
    // What a result was derived from, besides the small files' identities.
    struct Key
    {
        Kind kind = Kind::none;
        quint64 version = 0;
        Period period = Period::all;
        TimeGrouping grouping = TimeGrouping::apps;
        QDate today;
        int utcOffset = 0;
        std::optional<TimeAggregator::Unit> live;
        QByteArray inputs;

        bool operator==(const Key &) const = default;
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
    void apply(Result result);

    SessionLogService &m_logs;
    const LiveSession &m_live;
    DashboardEngine m_engine;
    Period m_period;
    QDateTime m_lastRefresh;
    TimeGrouping m_grouping = TimeGrouping::apps;
    Kind m_wanted = Kind::none;  // waiting for the next turn, or for the log
    Kind m_running = Kind::none; // the kind of the latest job, until applied
    bool m_scheduled = false;
    qint64 m_servedAt = 0; // when the running request was served, for the timing log
    // Shared with the jobs, one at a time, which may outlive the model.
    std::shared_ptr<TimeAggregator::Context::Kept> m_kept;
    LatestWork<Result> m_work;
    DashboardSnapshot m_snapshot;
    bool m_ready = false;
};
