#pragma once

#include "data/NameLists.h"

#include <QString>

inline constexpr QLatin1StringView kClientsFileName{"clients.json"};

// "clients.json": the client list, each client with the invoice project titles filed
// under it. Also the two operations that span every file keyed by a client name:
// rename and delete. Names compare exactly; a new name is trimmed, a looked-up one
// never is.
namespace ClientsStore {

// unreadable (every kind): a client file the action needs exists but cannot be
// used; nothing was written, and trying again cannot help until the file is fixed.
enum class CreateResult { created, emptyName, nameTaken, saveFailed, unreadable };
// saveFailed: nothing moved (every file is staged before any is replaced).
// cascadeFailed: the file system refused a rename half-way through putting the files
// in place, so some files already carry the new name and others do not.
enum class RenameResult { renamed, unchanged, emptyName, notFound, nameTaken, saveFailed, cascadeFailed, unreadable };
// notFound: the name is in neither the list nor the drafts. failed: a write did not
// go through; every file was left as it was. partlyDone: a rename was refused after
// some files changed; the next launch finishes the delete.
enum class DeleteResult { removed, notFound, failed, partlyDone, unreadable };

// What the client sheets show; empty for the outcomes that need no message. For
// `unreadable` it names the first client file that cannot be used.
QString message(CreateResult result);
QString message(RenameResult result);
QString message(DeleteResult result);

// The first of "clients.json", "v2_client_drafts.json" and "v2_client_profiles.json"
// that exists but cannot be used; none when each is missing or usable.
std::optional<QString> firstUnreadable();
// Why "clients.json" cannot be used, for the client list's notice; none when it can
// (or is missing).
std::optional<QString> listTrouble();

// Whether `name` is already a client, as the stores compare names: canonically
// equivalent texts are the same name ("Café" typed either way), case counts.
bool nameTaken(const NameLists &clients, const QString &name);

NameLists loadAll();
std::optional<NameLists> read(); // none when the file exists but cannot be used
bool saveAll(const NameLists &clients);

// Refused (unreadable) when the client list cannot be used.
CreateResult createClient(const QString &name);
// Files a project title under a client, creating the client when it is missing.
// True when that is done (written, or already filed); false when the file exists
// but cannot be used, or the write failed.
bool addProject(const QString &projectTitle, const QString &clientName);
// Moves the name through the client list, the drafts, the profiles, the invoice
// ledger and the planned projects, stopping at the first write that fails. The three
// client files are read first: one that cannot be used refuses the whole rename.
RenameResult renameClient(const QString &from, const QString &to);
// Removes the name from the client list, the drafts and the profiles, stopping at
// the first write that fails. The ledger and the projects keep it. Refused when any
// of the three cannot be used: a profile left behind would pass to the next client
// of that name.
DeleteResult deleteClient(const QString &name);

} // namespace ClientsStore
