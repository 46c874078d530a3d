/*
 * Loads and saves the manual corrections as one whole map. readMap decides whether the file is
 * usable: read passes a refusal on as none, loadAll turns it into an empty map, and saveAll then
 * writes nothing.
 */
#include "data/SessionAssignmentStore.h"

#include "data/JsonFile.h"
#include "data/KeyedFile.h"

#include <QJsonObject>

namespace SessionAssignmentStore {

namespace {
// None when the file exists but cannot be used: a value that is not a text spoils it.
std::optional<KeyedFile::Map<QString>> readMap()
{
    return KeyedFile::read<QString>(kSessionAssignmentsFileName, [](const QJsonValue &value) {
        return value.isString() ? std::optional(value.toString()) : std::nullopt;
    });
}
}

std::optional<Corrections> read()
{
    const auto map = readMap();
    if (!map)
        return std::nullopt;
    Corrections corrections;
    corrections.reserve(map->size());
    for (auto it = map->begin(); it != map->end(); ++it)
        corrections.insert(it.key(), it.value());
    return corrections;
}

Corrections loadAll()
{
    return read().value_or(Corrections());
}

bool saveAll(const Corrections &corrections)
{
    // Read only for this check. Stored entries are not merged in, so a key absent from
    // `corrections` is gone after the write.
    if (!readMap())
        return false;
    QJsonObject object;
    for (auto it = corrections.begin(); it != corrections.end(); ++it)
        object.insert(it.key(), it.value());
    return JsonFile::write(kSessionAssignmentsFileName, object);
}

} // namespace SessionAssignmentStore
