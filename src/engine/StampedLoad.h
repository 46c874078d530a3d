#pragma once

#include "engine/FileStamp.h"

#include <functional>
#include <optional>

// One file's value as last loaded, loaded again only when the file may have changed.
template<typename T>
class StampedLoad
{
public:
    // The value of the file at `path`; `changed` tells whether it differs from the
    // value the previous call returned.
    const T &get(const QString &path, const std::function<T()> &load, bool &changed)
    {
        const FileStamp now = FileStamp::of(path);
        changed = false;
        if (m_value && m_stamp.stillHolds(now))
            return *m_value;
        m_stamp = now; // taken before the read: a change while reading shows next time
        T value = load();
        changed = !m_value || !(value == *m_value);
        m_value = std::move(value);
        return *m_value;
    }

    void forget()
    {
        m_value.reset();
        m_stamp = {};
    }

private:
    FileStamp m_stamp;
    std::optional<T> m_value;
};
