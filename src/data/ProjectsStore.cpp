#include "data/ProjectsStore.h"

namespace ProjectsStore {

NameLists loadAll() { return NameListsFile::loadAll(kProjectsFileName); }
bool saveAll(const NameLists &bundles) { return NameListsFile::write(kProjectsFileName, bundles); }

void addSession(const QString &sessionName, const QString &projectTitle)
{
    std::optional<NameLists> bundles = NameListsFile::read(kProjectsFileName);
    if (!bundles)
        return;
    NameListsFile::removeEverywhere(*bundles, sessionName);
    (*bundles)[projectTitle].append(sessionName);
    saveAll(*bundles);
}

bool removeSession(const QString &sessionName)
{
    std::optional<NameLists> bundles = NameListsFile::read(kProjectsFileName);
    if (!bundles)
        return false;
    return !NameListsFile::removeEverywhere(*bundles, sessionName) || saveAll(*bundles);
}

} // namespace ProjectsStore
