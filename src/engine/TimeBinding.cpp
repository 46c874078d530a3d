/*
 * Ties each name of the log to an index into the project keys, where 0 is the unassigned key. A
 * full binding feeds sessionInputs to the matcher and hands the result to bindNames, after which
 * keepBinding can store it. With a stored binding, rebindNames matches only the names that changed
 * and copies the rest, giving up when the list of keys would have to change.
 */
#include "engine/TimeAggregator.h"

namespace TimeAggregator {

// Meant for names with rows of their own: the last field is true when every row is billed (3 of 3,
// not 2 of 3), and would also be true for 0 of 0.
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

// Expects m_projectKeys and m_projectOfName to be empty, since it appends and the positions are
// the indexes. With projects p2 and p1 the keys become unassigned, p1, p2, and a name matched to
// p2 gets 2.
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
    // Names found only in segments were never matched, so they get 0 like the unassigned ones.
    for (const QString &name : m_log->names) {
        const auto pid = m_pidForName.constFind(name);
        m_projectOfName.push_back(pid == m_pidForName.cend() ? 0 : keyIndex.value(*pid));
    }
}

// All checks come before the first write to the stored binding, so a false return leaves it and
// this context's members as they were.
bool Context::rebindNames(Kept &kept, quint64 rules, DayText::LocalMidnights &midnights)
{
    // Other rules could move any name, and a shorter list means the ids no longer line up with the
    // stored ones.
    if (!kept.binding || kept.binding->rules != rules || m_log->names.size() < kept.binding->names.size())
        return false;
    Kept::Binding &b = *kept.binding;
    const SessionLog &log = *m_log;
    const qint32 before = qint32(b.names.size());

    // A name new, renamed in place or whose latest day moved is matched alone.
    QList<ProjectAssignment::SessionInput> sessions;
    std::vector<qint32> ids;
    for (qint32 i = 0; i < qint32(log.names.size()); ++i) {
        const bool counted = log.figures[size_t(i)].rows > 0;
        if (i < before && counted != b.counted[size_t(i)])
            return false;
        // Only the text and the latest date count as a change; different seconds or billed rows
        // alone do not cause a new match.
        if (!counted || (i < before && log.names[i] == b.names[i] && log.figures[size_t(i)].latestDate == b.latest[i]))
            continue;
        sessions.append(sessionInput(log, i, midnights));
        ids.push_back(i);
    }
    const ProjectAssignment::Resolved resolved = kept.matcher.resolveSome(sessions, log.names.size());
    QHash<QString, qint32> keyOf; // a session's key now
    for (auto it = resolved.byProject.cbegin(); it != resolved.byProject.cend(); ++it) {
        const qint32 key = qint32(b.projectKeys.indexOf(it.key()));
        if (key < 0)
            return false; // a project that had no session has one now: the keys move
        for (const auto &session : it.value())
            keyOf.insert(session.name, key);
    }

    // Only as long as every project keeps a session, so that the keys stay as they are.
    std::vector<qint32> sessionsOfKey = b.sessionsOfKey;
    // Moves each name's count from its old key to its new one. From counts 1, 2, 1, a name going
    // from key 2 to key 1 leaves 1, 3, 0, and the empty key 2 then forces a full binding. An old
    // name in `ids` was counted before, so its decrement has a matching entry.
    for (const qint32 i : ids) {
        if (i < before)
            --sessionsOfKey[size_t(b.projectOfName[size_t(i)])];
        ++sessionsOfKey[size_t(keyOf.value(log.names[i], 0))];
    }
    // The search skips index 0, because the unassigned key stays in the list even when no name
    // uses it.
    if (std::find(sessionsOfKey.begin() + 1, sessionsOfKey.end(), 0) != sessionsOfKey.end())
        return false;

    b.sessionsOfKey = std::move(sessionsOfKey);
    b.projectOfName.resize(size_t(log.names.size()), 0);
    b.counted.resize(size_t(log.names.size()), false);
    b.latest.resize(log.names.size());
    for (const qint32 i : ids) { // all old texts first: two names may have swapped places
        if (i < before) {
            b.pidForName.remove(b.names[i]);
            b.unassignedNames.remove(b.names[i]);
        }
    }
    // If A, B became B, A, a single loop would insert B for the first id and then remove it as the
    // old text of the second.
    for (const qint32 i : ids) {
        const qint32 key = keyOf.value(log.names[i], 0);
        if (key > 0)
            b.pidForName.insert(log.names[i], b.projectKeys[key]);
        else
            b.unassignedNames.insert(log.names[i]);
        b.projectOfName[size_t(i)] = key;
    }
    for (qint32 i = 0; i < qint32(log.names.size()); ++i) {
        b.counted[size_t(i)] = log.figures[size_t(i)].rows > 0;
        b.latest[i] = log.figures[size_t(i)].latestDate;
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
    // The values follow the declaration order of Binding's fields; the three empty ones are
    // latest, counted and sessionsOfKey, filled below.
    Kept::Binding b{rules, m_log->names, {}, {}, {}, m_pidForName, m_unassignedNames, m_projectKeys, m_projectOfName};
    b.sessionsOfKey.assign(size_t(m_projectKeys.size()), 0);
    // Counts only names with rows of their own, the same ones rebindNames later moves between
    // keys.
    for (size_t i = 0; i < m_log->figures.size(); ++i)
        if (m_log->figures[i].rows > 0)
            ++b.sessionsOfKey[size_t(m_projectOfName[i])];
    b.latest.reserve(m_log->names.size());
    b.counted.reserve(size_t(m_log->names.size()));
    for (const SessionLog::NameFigures &f : m_log->figures) {
        b.latest.append(f.rows > 0 ? f.latestDate : QString());
        b.counted.push_back(f.rows > 0);
    }
    kept.binding = std::move(b);
}

} // namespace TimeAggregator
