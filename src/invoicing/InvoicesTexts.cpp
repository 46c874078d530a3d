/*
 * Turns invoice values into the words shown on the Invoices tab. standing() is the one place that
 * decides between paid, overdue and unpaid; badge() and statusPill() both switch on its answer, so
 * the row and the preview agree. The functions keep no state, and those that read a record supply
 * a fallback for a missing value.
 */
#include "invoicing/InvoicesTexts.h"

#include "data/FileTrouble.h"
#include "data/HiddenList.h"
#include "data/InvoiceRecord.h"
#include "engine/FinanceData.h"
#include "models/InvoiceRow.h"

#include <cmath>

namespace InvoicesTexts {

// Paid is tested first and wins: a paid invoice with 3 overdue days is still paid. Otherwise 1 day
// or more is overdue, and 0 or less is unpaid.
InvoiceStanding standing(const InvoiceRow &row)
{
    if (row.record.isMarkedPaid())
        return InvoiceStanding::paid;
    return row.overdueDays >= 1 ? InvoiceStanding::overdue : InvoiceStanding::unpaid;
}

QString money(double value)
{
    // 1200.0 equals its truncated value and gets no decimals; 1234.5 doesn't and gets two.
    // Infinity also equals its own truncation, so the finite test keeps it from counting as whole.
    const bool whole = std::isfinite(value) && value == std::trunc(value);
    return FinanceData::money(value, whole ? 0 : 2);
}

QString total(const InvoiceRecord &record)
{
    return money(record.total.value_or(0.0));
}

QString number(const InvoiceRecord &record)
{
    return record.id.value_or(QStringLiteral("INV"));
}

QString client(const InvoiceRecord &record)
{
    return record.client_name.value_or(QStringLiteral("—"));
}

QString badge(const InvoiceRow &row)
{
    switch (standing(row)) {
    case InvoiceStanding::paid: return QStringLiteral("PAID");
    case InvoiceStanding::overdue: return QStringLiteral("OVERDUE · %1d").arg(row.overdueDays);
    // Unpaid leaves the switch for the return below, which also gives the function a result on
    // every path.
    case InvoiceStanding::unpaid: break;
    }
    return QStringLiteral("UNPAID");
}

QString statusPill(const InvoiceRow &row)
{
    switch (standing(row)) {
    case InvoiceStanding::paid: {
        // Without a date this starts as "Paid " with a trailing space, which the trimming cuts to
        // "Paid".
        QString text = QStringLiteral("Paid ") + row.record.paid_date.value_or(QString());
        // Only spaces and tabs: a date's own line breaks are its own business.
        while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
            text.chop(1);
        while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
            text.remove(0, 1);
        return text;
    }
    case InvoiceStanding::overdue: {
        const qint64 days = row.overdueDays;
        // The first arg() fills the day count and the second the plural ending: 1 gives "1 day", 2
        // gives "2 days".
        return QStringLiteral("Overdue · %1 day%2").arg(days).arg(days == 1 ? QString() : QStringLiteral("s"));
    }
    case InvoiceStanding::unpaid: break;
    }
    // An unpaid invoice shows its terms; when they are missing, "Net 15" stands in.
    return QStringLiteral("Unpaid · ") + row.record.due.value_or(QStringLiteral("Net 15"));
}

QString invoiceCount(qsizetype count)
{
    // Just 1 takes the singular, so an empty list reads "0 invoices".
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("invoice") : QStringLiteral("invoices"));
}

QString overdueCount(qsizetype count)
{
    return QStringLiteral("%1 overdue").arg(count);
}

QString emptyList(InvoicesData::Filter filter)
{
    switch (filter) {
    // The text for all invoices sits after the switch, where it also serves as the fallback.
    case InvoicesData::Filter::all: break;
    case InvoicesData::Filter::unpaid: return QStringLiteral("Nothing outstanding. Nice.");
    case InvoicesData::Filter::overdue: return QStringLiteral("Nothing overdue. Everything's on track.");
    case InvoicesData::Filter::paid: return QStringLiteral("No paid invoices to show.");
    }
    return QStringLiteral("No invoices yet. Generate one from a project in the Projects tab.");
}

QString title() { return QStringLiteral("Invoices"); }
QString subtitle() { return QStringLiteral("Generated invoices, with PDF previews."); }
QString filterGroup() { return QStringLiteral("Filter invoices"); }
QString noSelection() { return QStringLiteral("Select an invoice to preview it."); }
QString missingPdf() { return QStringLiteral("No PDF on disk for this invoice."); }
QString missingPdfHelp()
{
    return QStringLiteral("Use Regenerate (right-click → Regenerate) once the v1-bridge ships, or open the "
                          "original from disk if you still have it.");
}
QString updateFailed() { return QStringLiteral("Couldn't update the invoice. Try again?"); }
QString clearFailed() { return QStringLiteral("Couldn't clear the invoice from the list. Try again?"); }

QString unreadableNotice(const QString &fileName)
{
    // The two cases differ in what is lost. Without the list of hidden invoices, the cleared ones
    // merely reappear; for any other file the notice says that nothing can be listed.
    if (fileName == kHiddenInvoicesFileName)
        return fileName + QStringLiteral(" can't be read: invoices cleared from the list show again until it's mended.");
    return fileName + QStringLiteral(" can't be read: no invoices can be listed until it's mended.");
}

QString actionFailure(const InvoiceActions::Result &result, const QString &retry)
{
    return InvoiceActions::failureMessage(result, retry);
}

QString markPaid() { return QStringLiteral("Mark as Paid"); }
QString markUnpaid() { return QStringLiteral("Mark as Unpaid"); }
QString openPdf() { return QStringLiteral("Open PDF"); }
QString showInFolder() { return QStringLiteral("Show in Folder"); }
QString clearFromList() { return QStringLiteral("Clear from List"); }

} // namespace InvoicesTexts
