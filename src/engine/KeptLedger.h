#pragma once

#include "data/InvoiceRecord.h"

#include <memory>

// The invoice ledger as the program last decoded it, one value for every reader: the
// sidebar's overdue count, the Invoices list, the board, the Finance figures and the
// Dashboard's next steps. Each call looks at the file (one stat); the file is decoded
// again only when it changed, by whichever reader asks first. Safe from any thread,
// and the value is never changed once made, so a worker may keep it.
namespace KeptLedger {

// The data folder's ledger now. A decode that gives what the last one gave hands back
// the same value, so a reader that compares values by address sees a real change only.
std::shared_ptr<const InvoiceLedger::Read> read();
// Its records; anything unusable reads as no invoices.
QList<InvoiceRecord> records();

} // namespace KeptLedger
