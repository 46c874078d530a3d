#pragma once

#include "data/NameLists.h"

#include <QString>

inline constexpr QLatin1StringView kClientsFileName{"clients.json"};

// "clients.json": the client list, each client with the invoice project titles filed
// under it. Also the two operations that span every file keyed by a client name:
// rename and delete. Names compare exactly; a new name is trimmed, a looked-up one
// never is.
namespace ClientsStore {

enum class CreateResult { created, emptyName, nameTaken, saveFailed };
// saveFailed: nothing moved. cascadeFailed: the client list already carries the
// new name, but a later file (drafts, profiles, ledger, projects) could not follow.
enum class RenameResult { renamed, unchanged, emptyName, notFound, nameTaken, saveFailed, cascadeFailed };
// notFound: the name is in neither the list nor the drafts. failed: a write did not
// go through; the files after it were left alone.
enum class DeleteResult { removed, notFound, failed };

// What the client sheets show; empty for the outcomes that need no message.
QString message(CreateResult result);
QString message(RenameResult result);
QString message(DeleteResult result);

// Whether `name` is already a client, as the stores compare names: canonically
// equivalent texts are the same name ("Café" typed either way), case counts.
bool nameTaken(const NameLists &clients, const QString &name);

NameLists loadAll();
std::optional<NameLists> read(); // none when the file exists but cannot be used
bool saveAll(const NameLists &clients);

CreateResult createClient(const QString &name);
// Files a project title under a client, creating the client when it is missing.
// True when that is done (written, or already filed); false when the file exists
// but cannot be used, or the write failed.
bool addProject(const QString &projectTitle, const QString &clientName);
// Moves the name through the client list, the drafts, the profiles, the invoice
// ledger and the planned projects, stopping at the first write that fails.
RenameResult renameClient(const QString &from, const QString &to);
// Removes the name from the client list, the drafts and the profiles, stopping at
// the first write that fails. The ledger and the projects keep it.
DeleteResult deleteClient(const QString &name);

} // namespace ClientsStore
