#pragma once

#include "data/NameLists.h"

inline constexpr QLatin1StringView kProjectsFileName{"projects.json"};

// "projects.json", the project bundles: per invoiced project title, the session
// names billed under it. A session lies in at most one bundle; an emptied bundle
// stays.
namespace ProjectsStore {
NameLists loadAll();
std::optional<NameLists> read(); // none when the file exists but cannot be used
bool saveAll(const NameLists &bundles);
// Moves the session into the title's bundle, last in its list. True when that is
// done (written, or already so); false when the file exists but cannot be used,
// or the write failed.
bool addSession(const QString &sessionName, const QString &projectTitle);
// Takes a session out of every bundle. True when that is done (written, or in no
// bundle); false when the file exists but cannot be used, or the write failed.
bool removeSession(const QString &sessionName);
}
