#pragma once

#include "engine/InsightsAnalytics.h"

#include <QObject>

// The Insights tab's model: the chosen window and the figures of its last refresh.
class InsightsData : public QObject
{
    Q_OBJECT
public:
    explicit InsightsData(QObject *parent = nullptr);

    InsightsScope scope() const { return m_scope; }
    // Stores the window and refreshes at once when it differs.
    void setScope(InsightsScope scope);

    const InsightsSnapshot &snapshot() const { return m_snapshot; }

    // Reads the session log afresh; changed() only when the figures differ.
    void refresh();

Q_SIGNALS:
    void scopeChanged(InsightsScope scope);
    void changed();

private:
    InsightsScope m_scope = InsightsScope::days90;
    InsightsSnapshot m_snapshot;
};
