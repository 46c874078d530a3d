/*
 * Both factories share one overdue calculation, since `looked` starts from `listed` and then adds
 * the PDF path.
 */
#include "models/InvoiceRow.h"

#include "data/InvoicesStore.h"

InvoiceRow InvoiceRow::listed(const InvoiceRecord &record)
{
    return InvoiceRow{record, InvoicesStore::overdueDays(record), std::nullopt};
}

InvoiceRow InvoiceRow::looked(const InvoiceRecord &record)
{
    InvoiceRow row = listed(record);
    row.pdf = InvoicesStore::resolvePDF(record);
    return row;
}
