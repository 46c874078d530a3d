/*
 * Keeps the planned projects as one list that is read, changed in memory and written back whole.
 * load decodes the file and tells a missing one from an unusable one. upsert and remove run
 * through edit, and saveAll makes the same check itself, so an unusable file stops each of them
 * before anything is written.
 */
#include "data/PlannedProjectsStore.h"

#include "data/FileTrouble.h"

#include <QJsonArray>
#include <algorithm>
#include <limits>

namespace PlannedProjectsStore {

namespace {

// The list is filled only when the state is Good. Missing and Unusable both leave it empty, so a
// caller that means to write must look at the state, not at the list.
struct Loaded
{
    JsonFile::State state = JsonFile::State::Missing;
    QList<PlannedProject> projects;
};

// A record that fails to decode makes the whole file unusable, so it is never
// written over with what little could be read.
Loaded load()
{
    Loaded result;
    const JsonFile::Read read = JsonFile::read(kPlannedProjectsFileName, JsonFile::TopLevel::Array);
    result.state = read.state;
    if (read.state != JsonFile::State::Good)
        return result;
    const QJsonArray array = read.value.toArray();
    result.projects.reserve(array.size());
    for (const QJsonValue &value : array) {
        auto project = value.isObject() ? PlannedProject::fromJson(value.toObject()) : std::nullopt;
        if (!project) {
            // Clearing drops the records decoded so far, so loadAll gives an empty list and not a
            // part of one: two good projects followed by the number 5 yield none.
            result.state = JsonFile::State::Unusable;
            result.projects.clear();
            return result;
        }
        result.projects.append(std::move(*project));
    }
    return result;
}

// All or nothing: one project that cannot be encoded gives none, so a shortened list is never
// written.
std::optional<QJsonArray> encode(const QList<PlannedProject> &projects)
{
    QJsonArray array;
    for (const PlannedProject &project : projects) {
        auto object = project.toJson();
        if (!object)
            return std::nullopt;
        array.append(*object);
    }
    return array;
}

JsonFile::EditResult write(const QList<PlannedProject> &projects)
{
    // Encoding comes first, so a project that cannot be encoded is reported as WriteFailed while
    // the file is still untouched.
    const auto array = encode(projects);
    if (!array)
        return JsonFile::EditResult::WriteFailed;
    return JsonFile::write(kPlannedProjectsFileName, *array) ? JsonFile::EditResult::Written
                                                             : JsonFile::EditResult::WriteFailed;
}

// Reads the list, lets `change` edit it and writes it back, unless the file is unusable.
template<typename Change>
JsonFile::EditResult edit(Change change)
{
    Loaded current = load();
    // A missing file is no obstacle: the change then starts from an empty list, and the first
    // upsert writes a list of one.
    if (current.state == JsonFile::State::Unusable)
        return JsonFile::EditResult::Refused;
    change(current.projects);
    return write(current.projects);
}

} // namespace

QList<PlannedProject> loadAll()
{
    return load().projects;
}

std::optional<QList<PlannedProject>> read()
{
    Loaded loaded = load();
    if (loaded.state == JsonFile::State::Unusable)
        return std::nullopt;
    return std::move(loaded.projects);
}

std::optional<QString> trouble()
{
    // Asked first, so a description is sought only for an unusable file. When describe finds
    // nothing wrong with the file as a whole, the remaining cause is a record that did not decode,
    // hence the fallback text.
    if (read())
        return std::nullopt;
    return FileTrouble::describe(kPlannedProjectsFileName, JsonFile::TopLevel::Array)
        .value_or(QStringLiteral("a project in it is not in a form Hourloom reads"));
}

bool saveAll(const QList<PlannedProject> &projects)
{
    // Loading decodes each record too, so a well-formed array with one bad project also blocks the
    // save.
    if (load().state == JsonFile::State::Unusable)
        return false;
    return write(projects) == JsonFile::EditResult::Written;
}

JsonFile::EditResult upsert(PlannedProject project)
{
    return edit([&project](QList<PlannedProject> &projects) {
        const auto same = std::find_if(projects.begin(), projects.end(),
                                       [&](const PlannedProject &p) { return p.id == project.id; });
        // The project keeps its place in the file, and its sortIndex is not worked out again even
        // when its status has changed.
        if (same != projects.end()) {
            *same = std::move(project);
            return;
        }
        // Starts from none, not from 0, so that negative indexes count too: a highest of -3 gives
        // -2. With 0 and 4 in the same status the new project gets 5.
        std::optional<qint64> highest;
        for (const PlannedProject &p : projects)
            if (p.status == project.status && (!highest || p.sortIndex > *highest))
                highest = p.sortIndex;
        // Saturates rather than wrapping into the negative at the top of the range.
        project.sortIndex = !highest ? 0 : *highest == std::numeric_limits<qint64>::max() ? *highest : *highest + 1;
        projects.append(std::move(project));
    });
}

JsonFile::EditResult remove(const QString &id)
{
    return edit([&id](QList<PlannedProject> &projects) {
        // The others keep their sortIndex. The gap does no harm, because upsert goes by the
        // highest index and not by the count.
        projects.removeIf([&id](const PlannedProject &p) { return p.id == id; });
    });
}

} // namespace PlannedProjectsStore
