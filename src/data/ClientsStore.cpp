/*
 * Creates, renames and deletes clients, and turns each outcome into the text a sheet shows. The
 * actions follow one pattern: read the stored maps, refuse if one is unusable, check the name,
 * change the copies in memory, then save. Creating a client or filing a project touches a single
 * file, while rename and delete open an AtomicFile::Batch before their first save and commit it
 * after the last. Until that commit the files on disk keep their old content, so the order of
 * reading, checking, saving and committing matters.
 */
#include "data/ClientsStore.h"

#include "data/ClientDraftsStore.h"
#include "data/ClientProfilesStore.h"
#include "data/FileTrouble.h"
#include "data/InvoicesStore.h"
#include "data/PlannedProjectsStore.h"
#include "data/UsableFiles.h"
#include "platform/AtomicFile.h"

namespace ClientsStore {

namespace {

const QString kEmptyName = QStringLiteral("Name can't be empty.");
const QString kNameTaken = QStringLiteral("Another client already uses that name.");
const QString kSaveFailed = QStringLiteral("Couldn't save the client. Try again?");

// Moves the value under `from` to `to`, replacing what `to` held. False when `from`
// is not a key.
template<typename Map>
bool moveKey(Map &map, const QString &from, const QString &to)
{
    const auto it = map.constFind(from);
    if (it == map.cend())
        return false;
    // The value is copied out before the removal, because removing the entry invalidates the
    // iterator.
    auto value = it.value();
    map.remove(from);
    map.insert(to, value);
    return true;
}

QString unreadableMessage()
{
    // The files are examined again when the message is built, not when the action failed. If all
    // have become usable in between, the client list's name fills the gap.
    return FileTrouble::nothingChanged(firstUnreadable().value_or(QString(kClientsFileName)));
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
    // When no project names the client, nothing is written and the result is true, so a rename
    // does not touch a file it has no change for.
    return !changed || PlannedProjectsStore::saveAll(projects);
}

} // namespace

QString message(CreateResult result)
{
    switch (result) {
    case CreateResult::emptyName: return kEmptyName;
    case CreateResult::nameTaken: return kNameTaken;
    case CreateResult::saveFailed: return FileTrouble::saveFailed(kSaveFailed);
    case CreateResult::unreadable: return unreadableMessage();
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
    case RenameResult::saveFailed: return FileTrouble::saveFailed(kSaveFailed);
    case RenameResult::cascadeFailed:
        return QStringLiteral("Couldn't finish renaming the client: some files still use the old name until Hourloom "
                              "starts again and finishes the rename.");
    case RenameResult::unreadable: return unreadableMessage();
    case RenameResult::renamed:
    case RenameResult::unchanged: break;
    }
    return QString();
}

QString message(DeleteResult result)
{
    switch (result) {
    case DeleteResult::failed: return FileTrouble::saveFailed(QStringLiteral("Couldn't delete the client. Try again?"));
    case DeleteResult::partlyDone:
        return QStringLiteral("Couldn't finish deleting the client: some files still name it until Hourloom starts "
                              "again and finishes the delete.");
    case DeleteResult::unreadable: return unreadableMessage();
    case DeleteResult::removed:
    case DeleteResult::notFound: break;
    }
    return QString();
}

std::optional<QString> firstUnreadable()
{
    using UsableFiles::File;
    // The order decides which file a message names when several are unusable: the client list
    // comes first, then drafts, then profiles.
    return UsableFiles::firstUnusable({File::clients, File::clientDrafts, File::clientProfiles});
}

std::optional<QString> listTrouble()
{
    if (read())
        return std::nullopt;
    // Reached only when the file exists but read() refused it. If describe() finds no trouble with
    // the file as a JSON object, what is left is an entry of the wrong shape.
    return FileTrouble::describe(kClientsFileName, JsonFile::TopLevel::Object)
        .value_or(QStringLiteral("a client's entry is not a list of project titles"));
}

bool nameTaken(const NameLists &clients, const QString &name)
{
    if (clients.contains(name))
        return true;
    // An é can be stored as U+00E9 or as e followed by U+0301; both compose to U+00E9 and so
    // compare equal here. Only the comparison uses the composed form; the stored keys stay as they
    // were typed.
    const QString composed = name.normalized(QString::NormalizationForm_C);
    for (auto it = clients.cbegin(); it != clients.cend(); ++it) {
        if (it.key().normalized(QString::NormalizationForm_C) == composed)
            return true;
    }
    return false;
}

NameLists loadAll() { return NameListsFile::loadAll(kClientsFileName); }
std::optional<NameLists> read() { return NameListsFile::read(kClientsFileName); }
bool saveAll(const NameLists &clients) { return NameListsFile::write(kClientsFileName, clients); }

CreateResult createClient(const QString &name)
{
    const QString trimmed = name.trimmed();
    // Checked after trimming, so a name of nothing but spaces is refused as empty, while " Acme "
    // goes on as "Acme".
    if (trimmed.isEmpty())
        return CreateResult::emptyName;
    std::optional<NameLists> clients = read();
    if (!clients)
        return CreateResult::unreadable; // never write a list built without the stored one
    if (nameTaken(*clients, trimmed))
        return CreateResult::nameTaken;
    clients->insert(trimmed, QStringList());
    return saveAll(*clients) ? CreateResult::created : CreateResult::saveFailed;
}

bool addProject(const QString &projectTitle, const QString &clientName)
{
    std::optional<NameLists> clients = read();
    if (!clients)
        return false;
    const auto existing = clients->constFind(clientName);
    // A title already filed succeeds without a write. Otherwise operator[] below finds the
    // client's list or inserts an empty one, so the append serves both a known and a new client.
    if (existing != clients->cend() && existing->contains(projectTitle))
        return true;
    (*clients)[clientName].append(projectTitle);
    return saveAll(*clients);
}

RenameResult renameClient(const QString &from, const QString &to)
{
    const QString newName = to.trimmed();
    if (newName.isEmpty())
        return RenameResult::emptyName;
    // Compared after trimming: renaming "Acme" to " Acme " changes nothing. This comes before the
    // files are read, so it is the answer even when they are unusable or hold no such client.
    if (newName == from)
        return RenameResult::unchanged;
    // Every client file is read before the first write, so one that cannot be read
    // stops the rename before anything has moved.
    std::optional<NameLists> clients = read();
    std::optional<NameLists> drafts = ClientDraftsStore::read();
    std::optional<ClientProfiles> profiles = ClientProfilesStore::read();
    if (!clients || !drafts || !profiles)
        return RenameResult::unreadable;
    if (!clients->contains(from))
        return RenameResult::notFound;
    // Case counts, so "acme" can become "Acme" unless another client already has that name.
    if (nameTaken(*clients, newName))
        return RenameResult::nameTaken;

    // Every file is staged before any is replaced: a full disk leaves them all as they were.
    AtomicFile::Batch batch;
    // The result can be ignored because the client was found above.
    moveKey(*clients, from, newName);
    // With the batch open, this save and the ones below only stage their files. An early return
    // drops the batch uncommitted, and no file has been replaced.
    if (!saveAll(*clients))
        return RenameResult::saveFailed;
    // A client may have no drafts or no profile; moveKey is then false and that file is not saved
    // at all.
    if (moveKey(*drafts, from, newName) && !ClientDraftsStore::saveAll(*drafts))
        return RenameResult::saveFailed;
    if (moveKey(*profiles, from, newName) && !ClientProfilesStore::saveAll(*profiles))
        return RenameResult::saveFailed;
    if (!InvoicesStore::updateClientName(from, newName) || !renamePlannedProjectsClient(from, newName))
        return RenameResult::saveFailed;
    // An empty replaced() means the commit failed before the first file was put in place, so the
    // old name still stands everywhere.
    if (!batch.commit())
        return batch.replaced().isEmpty() ? RenameResult::saveFailed : RenameResult::cascadeFailed;
    return RenameResult::renamed;
}

DeleteResult deleteClient(const QString &name)
{
    std::optional<NameLists> clients = read();
    std::optional<NameLists> drafts = ClientDraftsStore::read();
    std::optional<ClientProfiles> profiles = ClientProfilesStore::read();
    if (!clients || !drafts || !profiles)
        return DeleteResult::unreadable;
    const bool inClients = clients->contains(name);
    const bool inDrafts = drafts->contains(name);
    // A name found only in the drafts can still be deleted, which is why both maps are asked
    // before giving up.
    if (!inClients && !inDrafts)
        return DeleteResult::notFound;
    AtomicFile::Batch batch;
    if (inClients) {
        clients->remove(name);
        if (!saveAll(*clients))
            return DeleteResult::failed;
    }
    if (inDrafts) {
        drafts->remove(name);
        if (!ClientDraftsStore::saveAll(*drafts))
            return DeleteResult::failed;
    }
    // remove() returns the number of entries taken out, 0 or 1 here, so the profiles are saved
    // only when this client had one.
    if (profiles->remove(name) > 0 && !ClientProfilesStore::saveAll(*profiles))
        return DeleteResult::failed;
    if (!batch.commit())
        return batch.changedAny() ? DeleteResult::partlyDone : DeleteResult::failed;
    return DeleteResult::removed;
}

} // namespace ClientsStore
