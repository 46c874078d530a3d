#include "engine/TimeAggregator.h"

namespace TimeAggregator {

ProjectAssignment::SessionInput Context::sessionInput(const SessionLog &log, qint32 i,
                                                      DayText::LocalMidnights &midnights)
{
    const SessionLog::NameFigures &f = log.figures[size_t(i)];
    return {log.names[i], midnights.of(f.latestDate), f.seconds, f.billedRows == f.rows};
}

QList<ProjectAssignment::SessionInput> Context::sessionInputs(const SessionLog &log, DayText::LocalMidnights &midnights)
{
    QList<ProjectAssignment::SessionInput> inputs;
    for (qint32 i = 0; i < qint32(log.figures.size()); ++i)
        if (log.figures[size_t(i)].rows > 0) // not only in segments
            inputs.append(sessionInput(log, i, midnights));
    return inputs;
}

void Context::bindNames(const ProjectAssignment::Resolved &resolved)
{
    for (auto it = resolved.byProject.cbegin(); it != resolved.byProject.cend(); ++it)
        for (const auto &session : it.value())
            m_pidForName.insert(session.name, it.key());
    for (const auto &session : resolved.unassigned)
        m_unassignedNames.insert(session.name);

    m_projectKeys.append(unassignedKey);
    // Project ids in a fixed order, so that ties break the same way every time.
    QStringList ids = resolved.byProject.keys();
    std::sort(ids.begin(), ids.end());
    m_projectKeys.append(ids);
    QHash<QString, qint32> keyIndex;
    for (qint32 k = 0; k < qint32(m_projectKeys.size()); ++k)
        keyIndex.insert(m_projectKeys[k], k);
    m_projectOfName.reserve(size_t(m_log->names.size()) + 2);
    for (const QString &name : m_log->names) {
        const auto pid = m_pidForName.constFind(name);
        m_projectOfName.push_back(pid == m_pidForName.cend() ? 0 : keyIndex.value(*pid));
    }
}

namespace {

std::optional<QString> bound(const Context::Kept::Binding &b, const QString &name)
{
    const auto pid = b.pidForName.constFind(name);
    return pid == b.pidForName.cend() ? std::nullopt : std::optional<QString>(*pid);
}

} // namespace

bool Context::rebindNames(Kept &kept, quint64 rules, DayText::LocalMidnights &midnights)
{
    if (!kept.binding || kept.binding->rules != rules)
        return false;
    Kept::Binding &b = *kept.binding;
    const SessionLog &log = *m_log;
    const qint32 before = qint32(b.names.size());
    if (log.names.size() < before || !std::equal(b.names.begin(), b.names.end(), log.names.begin()))
        return false;

    // A name whose latest day moved may match otherwise; a new one is matched alone.
    QList<ProjectAssignment::SessionInput> sessions;
    std::vector<qint32> ids;
    for (qint32 i = 0; i < qint32(log.names.size()); ++i) {
        const bool counted = log.figures[size_t(i)].rows > 0;
        if (i < before) {
            if (counted != b.counted[size_t(i)])
                return false;
            if (!counted || log.figures[size_t(i)].latestDate == b.latest[i])
                continue;
        } else if (!counted) {
            continue;
        }
        sessions.append(sessionInput(log, i, midnights));
        ids.push_back(i);
    }
    const ProjectAssignment::Resolved resolved = kept.matcher.resolveSome(sessions, log.names.size());
    QHash<QString, std::optional<QString>> matched;
    for (auto it = resolved.byProject.cbegin(); it != resolved.byProject.cend(); ++it)
        for (const auto &session : it.value())
            matched.insert(session.name, it.key());
    for (const auto &session : resolved.unassigned)
        matched.insert(session.name, std::nullopt);
    // Only as long as every project keeps its place among the keys.
    for (const qint32 i : ids) {
        const std::optional<QString> &pid = matched[log.names[i]];
        if (i >= before ? pid && !b.projectKeys.contains(*pid) : pid != bound(b, log.names[i]))
            return false;
    }

    for (const qint32 i : ids) {
        if (i < before) {
            b.latest[i] = log.figures[size_t(i)].latestDate;
        } else if (const std::optional<QString> &pid = matched[log.names[i]]) {
            b.pidForName.insert(log.names[i], *pid);
        } else {
            b.unassignedNames.insert(log.names[i]);
        }
    }
    for (qint32 i = before; i < qint32(log.names.size()); ++i) {
        const auto pid = b.pidForName.constFind(log.names[i]);
        b.projectOfName.push_back(pid == b.pidForName.cend() ? 0 : qint32(b.projectKeys.indexOf(*pid)));
        b.counted.push_back(log.figures[size_t(i)].rows > 0);
        b.latest.append(log.figures[size_t(i)].latestDate);
    }
    b.names = log.names;
    m_pidForName = b.pidForName;
    m_unassignedNames = b.unassignedNames;
    m_projectKeys = b.projectKeys;
    m_projectOfName = b.projectOfName;
    return true;
}

void Context::keepBinding(Kept &kept, quint64 rules) const
{
    Kept::Binding b{rules, m_log->names, {}, {}, m_pidForName, m_unassignedNames, m_projectKeys, m_projectOfName};
    b.latest.reserve(m_log->names.size());
    b.counted.reserve(size_t(m_log->names.size()));
    for (const SessionLog::NameFigures &f : m_log->figures) {
        b.latest.append(f.rows > 0 ? f.latestDate : QString());
        b.counted.push_back(f.rows > 0);
    }
    kept.binding = std::move(b);
}

} // namespace TimeAggregator
