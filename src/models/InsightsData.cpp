#include "models/InsightsData.h"

#include "platform/Clock.h"

namespace {
const QString kSlot = QStringLiteral("insights");
}

InsightsData::InsightsData(SessionLogService &logs, QObject *parent)
    : QObject(parent), m_logs(logs), m_work(logs, this, [this](InsightsSnapshot s) { apply(std::move(s)); })
{
    connect(&logs, &SessionLogService::changed, this, &InsightsData::refresh);
}

void InsightsData::setScope(InsightsScope scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    Q_EMIT scopeChanged(scope);
    refresh();
}

void InsightsData::refresh()
{
    const DecodedLog *log = m_logs.settled();
    if (!log)
        return;
    const QDateTime now = Clock::now();
    // Windows run from "now": figures a minute old still answer a new screen.
    QDateTime minute = now;
    minute.setTime(QTime(now.time().hour(), now.time().minute()));
    const Key key{log->version, m_scope, minute};
    if (const auto ready = m_logs.figures().find<Key, InsightsSnapshot>(kSlot, key)) {
        m_work.cancel();
        apply(*ready);
        return;
    }
    const InsightsScope scope = m_scope;
    // Made a row at a time from the log: the figures are all that is kept.
    m_work.start(m_logs.derivation<Key, InsightsSnapshot>(kSlot, key, [source = log->log, scope, now] {
        return InsightsAnalytics::buildFromLog(*source, scope, now);
    }));
}

void InsightsData::apply(InsightsSnapshot snapshot)
{
    if (m_ready && snapshot == m_snapshot)
        return;
    m_ready = true;
    m_snapshot = std::move(snapshot);
    Q_EMIT changed();
}
