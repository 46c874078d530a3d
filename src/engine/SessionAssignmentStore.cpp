/*
 * Converts between the corrections map and a JSON object of strings. Loading and saving share one
 * reader, whose state tells a missing file from an unusable one, though both load as an empty map.
 */
#include "engine/SessionAssignmentStore.h"

#include "data/JsonFile.h"

#include <QJsonObject>

namespace SessionAssignmentStore {

namespace {
struct Loaded
{
    JsonFile::State state = JsonFile::State::Missing;
    ProjectAssignment::Corrections corrections;
};

Loaded load()
{
    Loaded result;
    const JsonFile::Read read = JsonFile::read(kSessionAssignmentsFileName, JsonFile::TopLevel::Object);
    result.state = read.state;
    if (read.state != JsonFile::State::Good)
        return result;
    const QJsonObject object = read.value.toObject();
    result.corrections.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        // One value that isn't a string rejects the whole file, dropping entries already
        // collected, so no partial map gets out.
        if (!it.value().isString()) {
            result.state = JsonFile::State::Unusable;
            result.corrections.clear();
            return result;
        }
        result.corrections.insert(it.key(), it.value().toString());
    }
    return result;
}
}

ProjectAssignment::Corrections loadAll()
{
    return load().corrections;
}

bool saveAll(const ProjectAssignment::Corrections &corrections)
{
    // The file is read again before each write; a Missing state lets the write go ahead and create
    // it.
    if (load().state == JsonFile::State::Unusable)
        return false;
    QJsonObject object;
    for (auto it = corrections.begin(); it != corrections.end(); ++it)
        object.insert(it.key(), it.value());
    return JsonFile::write(kSessionAssignmentsFileName, object);
}

} // namespace SessionAssignmentStore
