#pragma once

#include "data/InvoiceRecord.h"

#include <QStringList>

// The Invoices tab's three row actions, without widgets. Each reports whether it
// took effect so that the tab never shows a failure as done.
namespace InvoiceActions {

enum class Outcome { done, failed };

// Marks the ledger entry, then flags (or unflags) the session-log rows of its
// projects. A mark that was not written leaves the session log alone.
Outcome markPaid(const InvoiceRecord &record);
Outcome markUnpaid(const InvoiceRecord &record);

// The session names of the invoice's projects: every session filed under each
// project name in "projects.json", and the project name itself. Every row of those
// sessions changes, whatever its date.
void syncBilledFlags(const QStringList &projectNames, bool billed);

// Adds the invoice's compound key to the hidden list. The ledger, its PDFs and the
// session log stay as they are.
Outcome clearFromList(const InvoiceRecord &record);

} // namespace InvoiceActions
