#pragma once

#include "data/NameLists.h"

inline constexpr QLatin1StringView kProjectsFileName{"projects.json"};

// "projects.json", the project bundles: per invoiced project title, the session
// names billed under it. A session lies in at most one bundle; an emptied bundle
// stays.
namespace ProjectsStore {
NameLists loadAll();
bool saveAll(const NameLists &bundles);
// Moves the session into the title's bundle, last in its list.
void addSession(const QString &sessionName, const QString &projectTitle);
// Takes a session out of every bundle. True when that is done (written, or in no
// bundle); false when the file exists but cannot be used, or the write failed.
bool removeSession(const QString &sessionName);
}
