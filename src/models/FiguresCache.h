#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <any>
#include <optional>

// The last figures each model derived, by the inputs they came from, so that a new
// screen over the same inputs finds them ready instead of deriving them again. One
// entry per slot: only the latest inputs are kept. Workers store, the UI thread finds.
class FiguresCache
{
public:
    template<typename Key, typename Value>
    std::optional<Value> find(const QString &slot, const Key &key) const
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.constFind(slot);
        if (it == m_entries.cend())
            return std::nullopt;
        const auto *entry = std::any_cast<Entry<Key, Value>>(&*it);
        if (!entry || !(entry->key == key))
            return std::nullopt;
        return entry->value;
    }

    template<typename Key, typename Value>
    void store(const QString &slot, Key key, Value value)
    {
        QMutexLocker lock(&m_mutex);
        m_entries.insert(slot, Entry<Key, Value>{std::move(key), std::move(value)});
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_entries.clear();
    }

private:
    template<typename Key, typename Value>
    struct Entry
    {
        Key key;
        Value value;
    };

    mutable QMutex m_mutex;
    QHash<QString, std::any> m_entries;
};
