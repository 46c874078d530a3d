/*
 * Moves session names between project bundles by reading the whole file, changing it in memory and
 * writing it back only when something differs. Both edits stop when the file cannot be used.
 */
#include "data/ProjectsStore.h"

namespace ProjectsStore {

NameLists loadAll() { return NameListsFile::loadAll(kProjectsFileName); }
bool saveAll(const NameLists &bundles) { return NameListsFile::write(kProjectsFileName, bundles); }

std::optional<NameLists> read() { return NameListsFile::read(kProjectsFileName); }

bool addSession(const QString &sessionName, const QString &projectTitle)
{
    std::optional<NameLists> bundles = read();
    if (!bundles)
        return false;
    const NameLists before = *bundles;
    // Removing first keeps the session in one bundle and puts it last; if it already was, the
    // lists compare equal and no write follows.
    NameListsFile::removeEverywhere(*bundles, sessionName);
    (*bundles)[projectTitle].append(sessionName);
    return *bundles == before || saveAll(*bundles);
}

bool removeSession(const QString &sessionName)
{
    std::optional<NameLists> bundles = NameListsFile::read(kProjectsFileName);
    if (!bundles)
        return false;
    return !NameListsFile::removeEverywhere(*bundles, sessionName) || saveAll(*bundles);
}

} // namespace ProjectsStore
