#pragma once

#include "data/JsonFile.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

// Files that hold one JSON object keyed by a name, every value decoded the same way
// (the client files, the project bundles). One value that does not decode makes the
// whole file unusable; an unusable file is never written over.
namespace KeyedFile {

template<typename T>
using Map = QMap<QString, T>;

// The map; empty when there is no file; none when the file exists but cannot be used.
template<typename T>
std::optional<Map<T>> read(QLatin1StringView name,
                           const std::function<std::optional<T>(const QJsonValue &)> &decode)
{
    const JsonFile::Read file = JsonFile::read(name, JsonFile::TopLevel::Object);
    if (file.state == JsonFile::State::Missing)
        return Map<T>();
    if (file.state == JsonFile::State::Unusable)
        return std::nullopt;
    Map<T> map;
    const QJsonObject object = file.value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        std::optional<T> value = decode(it.value());
        if (!value)
            return std::nullopt;
        map.insert(it.key(), std::move(*value));
    }
    return map;
}

// Pretty-printed with sorted keys, atomically. True only when written.
template<typename T>
bool write(QLatin1StringView name, const Map<T> &map, const std::function<QJsonValue(const T &)> &encode)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), encode(it.value()));
    return JsonFile::write(name, object);
}

} // namespace KeyedFile
