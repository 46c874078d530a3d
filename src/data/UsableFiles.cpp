/*
 * Checks a caller's list of data files in the order given and stops at the first that cannot be
 * used, returning its file name. Each file is read in full through its own store, except the
 * ledger, which is checked here as raw JSON. Nothing is cached, so an answer describes the files
 * only at the moment of the call.
 */
#include "data/UsableFiles.h"

#include "data/ClientDraftsStore.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/HiddenList.h"
#include "data/InvoiceRecord.h"
#include "data/JsonFile.h"
#include "data/ProjectsStore.h"
#include "data/SessionAssignmentStore.h"

#include <QJsonArray>
#include <algorithm>

namespace UsableFiles {

namespace {
bool ledgerUsable()
{
    // A missing ledger passes, while every other state short of Good fails. An empty array passes
    // too, but a single entry that is not an object makes the whole ledger unusable.
    const JsonFile::Read ledger = JsonFile::read(kInvoicesFileName, JsonFile::TopLevel::Array);
    if (ledger.state != JsonFile::State::Good)
        return ledger.state == JsonFile::State::Missing;
    const QJsonArray entries = ledger.value.toArray();
    return std::all_of(entries.begin(), entries.end(), [](const QJsonValue &v) { return v.isObject(); });
}

bool usable(File file)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a file is added. A value without a case would count as usable, and nameOf() needs
    // the same addition.
    switch (file) {
    case File::projects: return ProjectsStore::read().has_value();
    case File::clients: return ClientsStore::read().has_value();
    case File::clientDrafts: return ClientDraftsStore::read().has_value();
    case File::clientProfiles: return ClientProfilesStore::read().has_value();
    case File::assignments: return SessionAssignmentStore::read().has_value();
    case File::hiddenArchiveSessions: return HiddenList(kHiddenArchiveSessionsFileName).read().has_value();
    case File::ledger: return ledgerUsable();
    }
    return true;
}

QString nameOf(File file)
{
    switch (file) {
    case File::projects: return QString(kProjectsFileName);
    case File::clients: return QString(kClientsFileName);
    case File::clientDrafts: return QString(kClientDraftsFileName);
    case File::clientProfiles: return QString(kClientProfilesFileName);
    case File::assignments: return QString(kSessionAssignmentsFileName);
    case File::hiddenArchiveSessions: return QString(kHiddenArchiveSessionsFileName);
    case File::ledger: return QString(kInvoicesFileName);
    }
    return QString();
}
} // namespace

std::optional<QString> firstUnusable(std::initializer_list<File> files)
{
    for (const File file : files) {
        if (!usable(file))
            return nameOf(file);
    }
    return std::nullopt;
}

} // namespace UsableFiles
