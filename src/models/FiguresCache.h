#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <any>
#include <optional>

// The last figures each model derived, by the inputs they came from, so that a new
// screen over the same inputs finds them ready instead of deriving them again. One
// entry per slot: the figures of the inputs asked for last. Workers store, the UI
// thread finds.
class FiguresCache
{
public:
    // When inputs were asked for, in order: a derivation takes one as it is asked for.
    using Ticket = quint64;

    Ticket ticket() const
    {
        QMutexLocker lock(&m_mutex);
        return ++m_asked;
    }

    // Figures found are the latest asked for: a derivation asked earlier that ends
    // later no longer takes their place.
    template<typename Key, typename Value>
    std::optional<Value> find(const QString &slot, const Key &key)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.find(slot);
        if (it == m_entries.end())
            return std::nullopt;
        auto *entry = std::any_cast<Entry<Key, Value>>(&it->figures);
        if (!entry || !(entry->key == key))
            return std::nullopt;
        it->asked = ++m_asked;
        return entry->value;
    }

    template<typename Key, typename Value>
    void store(const QString &slot, Key key, Value value, Ticket asked)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.constFind(slot);
        if (it != m_entries.cend() && it->asked > asked)
            return;
        m_entries.insert(slot, Slot{Entry<Key, Value>{std::move(key), std::move(value)}, asked});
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

    struct Slot
    {
        std::any figures;
        Ticket asked = 0;
    };

    mutable QMutex m_mutex;
    mutable Ticket m_asked = 0;
    QHash<QString, Slot> m_entries;
};
