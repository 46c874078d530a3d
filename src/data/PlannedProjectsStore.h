#pragma once

#include "data/JsonFile.h"
#include "data/PlannedProject.h"

#include <QList>
#include <optional>

inline constexpr QLatin1StringView kPlannedProjectsFileName{"v2_planned_projects.json"};

// "v2_planned_projects.json": one array of planned projects in list order.
namespace PlannedProjectsStore {

// The projects in file order. No file, unreadable bytes, a top level other than an
// array or any record that does not decode give the empty list.
QList<PlannedProject> loadAll();
// The same, but none when the file exists but cannot be used.
std::optional<QList<PlannedProject>> read();
// Why the file can't be used, in words a notice shows after "… can't be read: ";
// none when it is missing or usable.
std::optional<QString> trouble();

// Writes the whole list. False when it could not be encoded or written, and also
// when the file exists but cannot be read: a list built without it would lose the
// stored projects.
bool saveAll(const QList<PlannedProject> &projects);

// Replaces the first project with the same id, keeping the sortIndex it carries;
// otherwise appends it after the highest sortIndex of its status (0 when none).
// Refused, and the file left alone, when the file exists but cannot be read.
JsonFile::EditResult upsert(PlannedProject project);

// Removes every project with that id (the list is written back even when none was).
JsonFile::EditResult remove(const QString &id);

} // namespace PlannedProjectsStore
