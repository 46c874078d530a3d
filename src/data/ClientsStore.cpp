#include "data/ClientsStore.h"

#include "data/ClientDraftsStore.h"
#include "data/ClientProfilesStore.h"
#include "data/InvoicesStore.h"
#include "data/PlannedProjectsStore.h"

namespace ClientsStore {

namespace {

const QString kEmptyName = QStringLiteral("Name can't be empty.");
const QString kNameTaken = QStringLiteral("Another client already uses that name.");
const QString kSaveFailed = QStringLiteral("Couldn't save the client. Try again?");

std::optional<NameLists> read() { return NameListsFile::read(kClientsFileName); }

// Moves the value under `from` to `to`, replacing what `to` held. False when `from`
// is not a key.
template<typename Map>
bool moveKey(Map &map, const QString &from, const QString &to)
{
    const auto it = map.constFind(from);
    if (it == map.cend())
        return false;
    auto value = it.value();
    map.remove(from);
    map.insert(to, value);
    return true;
}

// The Edit Client sheet promises that projects naming the client follow the rename.
// False only when a project changed and could not be written.
bool renamePlannedProjectsClient(const QString &from, const QString &to)
{
    QList<PlannedProject> projects = PlannedProjectsStore::loadAll();
    bool changed = false;
    for (PlannedProject &project : projects) {
        if (project.clientName == from) {
            project.clientName = to;
            changed = true;
        }
    }
    return !changed || PlannedProjectsStore::saveAll(projects);
}

} // namespace

QString message(CreateResult result)
{
    switch (result) {
    case CreateResult::emptyName: return kEmptyName;
    case CreateResult::nameTaken: return kNameTaken;
    case CreateResult::saveFailed: return kSaveFailed;
    case CreateResult::created: break;
    }
    return QString();
}

QString message(RenameResult result)
{
    switch (result) {
    case RenameResult::emptyName: return kEmptyName;
    case RenameResult::notFound: return QStringLiteral("Couldn't find the original client to rename.");
    case RenameResult::nameTaken: return kNameTaken;
    case RenameResult::saveFailed: return kSaveFailed;
    case RenameResult::renamed:
    case RenameResult::unchanged: break;
    }
    return QString();
}

NameLists loadAll() { return NameListsFile::loadAll(kClientsFileName); }
bool saveAll(const NameLists &clients) { return NameListsFile::write(kClientsFileName, clients); }

CreateResult createClient(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return CreateResult::emptyName;
    std::optional<NameLists> clients = read();
    if (!clients)
        return CreateResult::saveFailed; // never write a list built without the stored one
    if (clients->contains(trimmed))
        return CreateResult::nameTaken;
    clients->insert(trimmed, QStringList());
    return saveAll(*clients) ? CreateResult::created : CreateResult::saveFailed;
}

void addProject(const QString &projectTitle, const QString &clientName)
{
    std::optional<NameLists> clients = read();
    if (!clients)
        return;
    QStringList &titles = (*clients)[clientName];
    if (!titles.contains(projectTitle))
        titles.append(projectTitle);
    saveAll(*clients);
}

RenameResult renameClient(const QString &from, const QString &to)
{
    const QString newName = to.trimmed();
    if (newName.isEmpty())
        return RenameResult::emptyName;
    if (newName == from)
        return RenameResult::unchanged;
    std::optional<NameLists> clients = read();
    if (!clients || !clients->contains(from))
        return RenameResult::notFound;
    if (clients->contains(newName))
        return RenameResult::nameTaken;

    // Every client file is read before the first write, so one that cannot be read
    // stops the rename before anything has moved.
    std::optional<NameLists> drafts = ClientDraftsStore::read();
    std::optional<ClientProfiles> profiles = ClientProfilesStore::read();
    if (!drafts || !profiles)
        return RenameResult::saveFailed;

    moveKey(*clients, from, newName);
    if (!saveAll(*clients))
        return RenameResult::saveFailed;
    if (moveKey(*drafts, from, newName) && !ClientDraftsStore::saveAll(*drafts))
        return RenameResult::saveFailed;
    if (moveKey(*profiles, from, newName) && !ClientProfilesStore::saveAll(*profiles))
        return RenameResult::saveFailed;
    if (!InvoicesStore::updateClientName(from, newName))
        return RenameResult::saveFailed;
    if (!renamePlannedProjectsClient(from, newName))
        return RenameResult::saveFailed;
    return RenameResult::renamed;
}

bool deleteClient(const QString &name)
{
    std::optional<NameLists> clients = read();
    std::optional<NameLists> drafts = ClientDraftsStore::read();
    const bool inClients = clients && clients->contains(name);
    const bool inDrafts = drafts && drafts->contains(name);
    if (!inClients && !inDrafts)
        return false;
    if (inClients) {
        clients->remove(name);
        saveAll(*clients);
    }
    drafts = ClientDraftsStore::read();
    if (drafts && drafts->remove(name) > 0)
        ClientDraftsStore::saveAll(*drafts);
    if (std::optional<ClientProfiles> profiles = ClientProfilesStore::read()) {
        profiles->remove(name);
        ClientProfilesStore::saveAll(*profiles);
    }
    return true;
}

} // namespace ClientsStore
