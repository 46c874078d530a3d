/*
 * Keeps the client drafts in one JSON file through NameListsFile; removing a session reads all
 * drafts, edits them and writes them back.
 */
#include "data/ClientDraftsStore.h"

namespace ClientDraftsStore {

NameLists loadAll() { return NameListsFile::loadAll(kClientDraftsFileName); }
std::optional<NameLists> read() { return NameListsFile::read(kClientDraftsFileName); }
bool saveAll(const NameLists &drafts) { return NameListsFile::write(kClientDraftsFileName, drafts); }

bool removeSession(const QString &sessionName)
{
    std::optional<NameLists> drafts = read();
    if (!drafts)
        return false;
    if (!NameListsFile::removeEverywhere(*drafts, sessionName))
        return true;
    // Reached only after a removal; drafts that were already empty go too.
    drafts->removeIf([](const auto &entry) { return entry.value().isEmpty(); });
    return saveAll(*drafts);
}

} // namespace ClientDraftsStore
