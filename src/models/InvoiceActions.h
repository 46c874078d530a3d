#pragma once

#include "data/InvoiceRecord.h"
#include "data/SessionLogEdit.h"

#include <QString>
#include <QStringList>

// The Invoices tab's three row actions, without widgets. Each reports whether it
// took effect so that the tab never shows a failure as done.
namespace InvoiceActions {

enum class Outcome {
    done,
    failed,     // worth another try
    unreadable, // a file the action needs exists but cannot be used: nothing changed
};

struct Result
{
    Outcome outcome = Outcome::done;
    QString file;    // the unreadable file's name
    QString message; // for failed: what happened, computed from what was written; empty for a plain retry
};

// Marks the ledger entry, then flags (or unflags) the session-log rows of its
// projects. A mark that was not written leaves the session log alone; a session log
// or bundle file that exists but cannot be used stops the mark before anything is
// written.
Result markPaid(const InvoiceRecord &record);
// Rows that another paid invoice still covers stay billed.
Result markUnpaid(const InvoiceRecord &record);

// The session names of the invoices' projects: every session filed under each
// project name in "projects.json", and the project name itself. Every row of those
// sessions changes, whatever its date; none of the sessions of `keepBilled`
// (projects of other paid invoices) is unflagged.
// What the log edit did: nothing to flag is not a failure.
SessionLogEdit::Result syncBilledFlags(const QStringList &projectNames, bool billed,
                                       const QStringList &keepBilled = {});

// Adds the invoice's compound key to the hidden list. The ledger, its PDFs and the
// session log stay as they are.
Result clearFromList(const InvoiceRecord &record);

// The message for an action stopped by a file it could not read.
QString unreadableMessage(const QString &fileName);

// What a row action that did not take effect says; `retry` when nothing says more.
QString failureMessage(const Result &result, const QString &retry);

} // namespace InvoiceActions
