/*
 * Creates or saves a client through the stores while an AtomicFile::Batch is open, then commits
 * the writes together. Refusals before the commit return early and leave the batch uncommitted. A
 * commit that fails is sorted by changedAny into "nothing was replaced" or "finished in part", and
 * that decides both the message and changedFiles.
 */
#include "models/ClientEditAction.h"

#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/FileTrouble.h"
#include "platform/AtomicFile.h"

namespace ClientEditAction {

namespace {
Outcome failed(const QString &name, const QString &message)
{
    // changedFiles is fixed to false, so this helper fits just those exits where no file has been
    // replaced.
    return Outcome{Outcome::Kind::failed, name, message, false};
}

QString profileFailure(ClientProfilesStore::PutResult put)
{
    // Call this for results other than saved: whatever is not unreadable gets the general
    // save-failed text.
    return put == ClientProfilesStore::PutResult::unreadable
               ? FileTrouble::nothingChanged(kClientProfilesFileName)
               : ClientsStore::message(ClientsStore::CreateResult::saveFailed);
}

// A profile stored under a name that is no longer a client would pass to the next
// client created with that name.
std::optional<Outcome> refuseMissingClient(const QString &name)
{
    // An unreadable list and a list without the name are kept apart. The first is a failure with a
    // message, the second is clientGone, since absence can be concluded only from a list that was
    // read.
    const std::optional<NameLists> clients = ClientsStore::read();
    if (!clients)
        return failed(name, FileTrouble::nothingChanged(kClientsFileName));
    if (!clients->contains(name))
        return Outcome{Outcome::Kind::clientGone, name, QString(), false};
    return std::nullopt;
}
}

Outcome create(const QString &name, const ClientProfile &profile)
{
    const bool withProfile = profile != ClientProfile::empty();
    // The profiles are checked before anything is staged, and only when there is a profile to
    // store, so an unreadable profiles file does not stop a client from being created without one.
    if (withProfile && !ClientProfilesStore::read())
        return failed(name, FileTrouble::nothingChanged(kClientProfilesFileName));
    // The batch has to be open before the first store write, because the stores are not handed it
    // and their writes must be staged in it.
    AtomicFile::Batch batch;
    const ClientsStore::CreateResult created = ClientsStore::createClient(name);
    if (created != ClientsStore::CreateResult::created)
        return failed(name, ClientsStore::message(created));
    if (withProfile) {
        const ClientProfilesStore::PutResult put = ClientProfilesStore::put(name, profile);
        if (put != ClientProfilesStore::PutResult::saved)
            return failed(name, profileFailure(put));
    }
    if (batch.commit())
        return Outcome{Outcome::Kind::saved, name, QString(), true};
    // Two files may be involved. If the first was replaced and the second failed, changedAny is
    // true and the outcome below is failed with changedFiles set, so the caller knows to reload.
    if (!batch.changedAny())
        return failed(name, FileTrouble::saveFailed(batch.failure(), ClientsStore::message(ClientsStore::CreateResult::saveFailed)));
    return Outcome{Outcome::Kind::failed, name, FileTrouble::finishedInPart(QStringLiteral("The client was created"), batch),
                   true};
}

Outcome save(const Request &request)
{
    const bool renames = request.newName != request.storedName;
    // Without a rename nothing else would notice that the client is gone. With one, the result of
    // renameClient is checked instead.
    if (!renames) {
        if (std::optional<Outcome> refusal = refuseMissingClient(request.storedName))
            return *refusal;
    }

    AtomicFile::Batch batch;
    if (renames) {
        const ClientsStore::RenameResult renamed = ClientsStore::renameClient(request.storedName, request.newName);
        // unchanged counts as success here, so the profile is still stored.
        if (renamed != ClientsStore::RenameResult::renamed && renamed != ClientsStore::RenameResult::unchanged)
            return failed(request.storedName, ClientsStore::message(renamed));
    }
    // Comes after the rename, so the edited profile is the last one written under the new name.
    // Until the commit the client still goes by storedName on disk, which is why failures report
    // that name.
    const ClientProfilesStore::PutResult put = ClientProfilesStore::put(request.newName, request.profile);
    if (put != ClientProfilesStore::PutResult::saved)
        return failed(request.storedName, profileFailure(put));
    if (batch.commit())
        return Outcome{Outcome::Kind::saved, request.newName, QString(), true};
    if (!batch.changedAny())
        return failed(request.storedName, FileTrouble::saveFailed(batch.failure(), ClientsStore::message(ClientsStore::CreateResult::saveFailed)));
    // A rename the file system refused half-way: the client list is first, so the
    // client now goes by the new name wherever the list was replaced.
    const bool listMoved = ClientsStore::loadAll().contains(request.newName);
    // Renaming A to B reports B if the list on disk already contains B, and A otherwise, so a
    // retry starts from the name that is really stored.
    return Outcome{Outcome::Kind::failed, listMoved ? request.newName : request.storedName,
                   FileTrouble::finishedInPart(QStringLiteral("The client was saved"), batch), true};
}

} // namespace ClientEditAction
