#pragma once

#include "data/ClientProfile.h"

#include <QString>

// Saves an edited client: its profile, and a rename that every client file follows
// (the client list, drafts, profiles, the invoice ledger, planned projects). Every
// file is staged before any is replaced, so a failure leaves them all as they were
// and the same request can simply be tried again.
namespace ClientEditAction {

struct Request
{
    QString storedName; // the name the client goes by on disk
    QString newName;    // trimmed; equal to storedName when not renaming
    ClientProfile profile;
};

struct Outcome
{
    enum class Kind {
        saved,
        clientGone, // no client goes by storedName any more: nothing was written
        failed,     // message says why, and what (if anything) was changed
    } kind = Kind::failed;
    QString name;    // the name the client goes by on disk afterwards
    QString message; // for failed
    bool changedFiles = false;
};

Outcome save(const Request &request);

// Creates a client with its profile (an empty profile writes none) in one action:
// after a crash the client exists with its profile, or not at all.
Outcome create(const QString &name, const ClientProfile &profile);

} // namespace ClientEditAction
