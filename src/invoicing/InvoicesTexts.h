#pragma once

#include "models/InvoiceActions.h"
#include "models/InvoicesData.h"

#include <QString>

struct InvoiceRecord;
struct InvoiceRow;

// Where an invoice stands, by the Invoices tab's exact paid test.
enum class InvoiceStanding { paid, unpaid, overdue };

// The Invoices tab's words: pure functions from values to display text.
namespace InvoicesTexts {

InvoiceStanding standing(const InvoiceRow &row);

// An invoice total: "$1,200" for a whole amount, "$1,234.50" otherwise, whatever
// the locale (the PDF and the wizard bill in dollars too).
QString money(double value);
QString total(const InvoiceRecord &record); // a missing total is 0

QString number(const InvoiceRecord &record); // "INV" only when missing
QString client(const InvoiceRecord &record); // "—" only when missing

// The row's badge: "PAID", "OVERDUE · 12d", "UNPAID".
QString badge(const InvoiceRow &row);
// The preview pane's pill: "Paid March 5, 2025", "Unpaid · Net 15", "Overdue · 2 days".
QString statusPill(const InvoiceRow &row);

QString invoiceCount(qsizetype count); // "1 invoice", "12 invoices"
QString overdueCount(qsizetype count); // "3 overdue"
QString emptyList(InvoicesData::Filter filter);

QString title();
QString subtitle();
// What a screen reader calls the row of filter pills, which shows no label of its own.
QString filterGroup();
QString noSelection();
QString missingPdf();
QString missingPdfHelp();
QString updateFailed();
QString clearFailed();
// What the list shows without, when one of its files can't be read.
QString unreadableNotice(const QString &fileName);
// An action's failure line: none when it took effect; `retry` when trying again may help.
QString actionFailure(const InvoiceActions::Result &result, const QString &retry);

QString markPaid();
QString markUnpaid();
QString openPdf();
QString showInFolder();
QString clearFromList();

} // namespace InvoicesTexts
