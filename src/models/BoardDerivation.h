#pragma once

#include "data/ClientProfilesStore.h"
#include "data/InvoiceRecord.h"
#include "data/NameLists.h"
#include "data/SessionAssignmentStore.h"
#include "models/ProjectsBoardSnapshot.h"

class SessionLog;

// What the board derives from, besides the log: the small files, read as they are.
struct BoardInputs
{
    quint64 version = 0; // of the log
    QList<PlannedProject> projects; // as stored
    ClientProfiles profiles;
    SessionAssignmentStore::Corrections corrections;
    QList<InvoiceRecord> ledger;
    NameLists bundles;
    // The planned projects' file is there but can't be read: `projects` is empty.
    bool projectsUnusable = false;

    bool operator==(const BoardInputs &) const = default;
    // The small files as they are now, for the log's given reading.
    static BoardInputs read(quint64 version);
};

namespace BoardDerivation {
// Pure: every session of the log resolved to a project or the inbox, with the
// figures the cards and chips show. Runs on a worker.
ProjectsBoardSnapshot derive(const BoardInputs &inputs, const SessionLog &log);
}
