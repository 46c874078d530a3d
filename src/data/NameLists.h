#pragma once

#include "data/KeyedFile.h"

#include <QStringList>

// A name (client, project title) to an ordered list of names (project titles,
// session names): the shape of "clients.json", "v2_client_drafts.json" and
// "projects.json".
using NameLists = QMap<QString, QStringList>;

namespace NameListsFile {

// Empty when missing; none when the file exists but is not an object of text arrays.
std::optional<NameLists> read(QLatin1StringView name);
// The map, or empty for anything unusable: for readers only.
NameLists loadAll(QLatin1StringView name);
bool write(QLatin1StringView name, const NameLists &lists);

// Removes every occurrence of `entry` from every list; true when any list shrank.
bool removeEverywhere(NameLists &lists, const QString &entry);

} // namespace NameListsFile
