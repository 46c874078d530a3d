#pragma once

#include "data/InvoiceRecord.h"

#include <QString>
#include <optional>

// One invoice as the Invoices tab shows it: the record, with the values that depend
// on the clock and on the disk as they stood when the row was made. Views draw from
// rows and make fresh ones when they need the values as they stand now.
struct InvoiceRow
{
    InvoiceRecord record;
    qint64 overdueDays = 0; // whole days past due; 0 when paid or not yet due
    // The PDF to open, absolute; none when neither copy is on disk, and none on a
    // row made without looking.
    std::optional<QString> pdf;

    // The overdue days now, without looking for the PDF: a listed row, made for
    // every listed invoice, where the disk must not be asked thousands of times.
    static InvoiceRow listed(const InvoiceRecord &record);
    // As `listed`, and looks for the PDF on disk now: the selected invoice, a menu.
    static InvoiceRow looked(const InvoiceRecord &record);

    bool operator==(const InvoiceRow &) const = default;
};
