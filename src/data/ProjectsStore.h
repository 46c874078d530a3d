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
// Takes a deleted session out of every bundle. False only when a needed write
// failed; a file that cannot be used is left alone.
bool removeSession(const QString &sessionName);
}
