#pragma once

#include "engine/InsightsAnalytics.h"
#include "models/LatestWork.h"

#include <QObject>

class SessionLogService;

// The Insights tab's model: the chosen window and the figures of its last refresh,
// derived on a worker from the shared decoded log.
class InsightsData : public QObject
{
    Q_OBJECT
public:
    explicit InsightsData(SessionLogService &logs, QObject *parent = nullptr);

    InsightsScope scope() const { return m_scope; }
    // Stores the window and refreshes at once when it differs.
    void setScope(InsightsScope scope);

    const InsightsSnapshot &snapshot() const { return m_snapshot; }
    bool busy() const { return m_work.busy(); }
    // Figures have arrived for a reading of the log: until then the zeros mean nothing.
    bool ready() const { return m_ready; }

    // Derives the figures again unless the same log, window and minute already gave
    // them; changed() only when the figures differ.
    void refresh();

    // What the figures were derived from.
    struct Key
    {
        quint64 version = 0;
        InsightsScope scope = InsightsScope::days90;
        QDateTime minute;

        bool operator==(const Key &) const = default;
    };

Q_SIGNALS:
    void scopeChanged(InsightsScope scope);
    void changed();

private:
    void apply(InsightsSnapshot snapshot);

    SessionLogService &m_logs;
    InsightsScope m_scope = InsightsScope::days90;
    InsightsSnapshot m_snapshot;
    LatestWork<InsightsSnapshot> m_work;
    bool m_ready = false;
};
