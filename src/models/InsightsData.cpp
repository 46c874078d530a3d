#include "models/InsightsData.h"

#include "data/SessionRecords.h"
#include "platform/Clock.h"

InsightsData::InsightsData(QObject *parent) : QObject(parent) {}

void InsightsData::setScope(InsightsScope scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    emit scopeChanged(scope);
    refresh();
}

void InsightsData::refresh()
{
    InsightsSnapshot next = InsightsAnalytics::build(SessionsFile::load().sessions, m_scope, Clock::now());
    if (next == m_snapshot)
        return;
    m_snapshot = std::move(next);
    emit changed();
}
