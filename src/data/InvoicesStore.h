#pragma once

#include "data/InvoiceRecord.h"

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <optional>

inline constexpr QLatin1StringView kInvoiceArchiveFolderName{"invoice_archive"};

// The one writer of the invoice ledger, of the invoice counter in
// "invoice_prefs.json" and of the archived PDF copies. Every call reads its file
// whole; edits work on generic JSON so that keys no record names survive. An
// invoice is matched by its exact id and generated_at texts. A ledger or prefs
// file that exists but cannot be used is never written over.
namespace InvoicesStore {

// Adds one entry at the end. True only when the ledger was written.
bool append(const QJsonObject &record);

// What marking an invoice did. Only a written mark may change the session log.
struct Mark
{
    enum class Outcome { marked, notFound, unreadable, writeFailed };
    Outcome outcome = Outcome::notFound;
    QStringList projectNames; // the marked entry's projects, to flag their log rows
    // The projects of every other entry that is paid in the ledger as written:
    // their sessions stay billed whatever this mark does.
    QStringList stillPaidProjects;

    bool operator==(const Mark &) const = default;
};

// Mark the first entry with the record's identity.
Mark markPaid(const InvoiceRecord &invoice);
Mark markUnpaid(const InvoiceRecord &invoice);

// Renames the client of every entry billed to exactly `from`. The number of
// entries changed, 0 when none; none when they were changed but not written.
std::optional<int> updateClientName(const QString &from, const QString &to);

// Whole days past the due date (issue date plus the days of the payment terms).
qint64 overdueDays(const InvoiceRecord &invoice);
// Every ledger entry counts, hidden ones included.
int overdueCount();
int overdueCount(const QList<InvoiceRecord> &ledger);

// The days of a payment terms text: its first run of ASCII digits that fits in
// 64 bits ("2/10 Net 30" gives 2), 15 when there is none.
qint64 paymentTermDays(const QString &terms);

// Hands out and records the next number, "INV-<year>-<counter>" with each part at
// least four digits, the counter moved past every number the ledger already holds.
// None when the counter could not be recorded.
std::optional<QString> nextInvoiceNumber(std::optional<int> year = std::nullopt);

// The absolute path of the user's PDF, else of the archived copy, when it is a
// regular file named "*.pdf" (any case). The path comes from an editable ledger
// and is handed to the desktop to open: anything else counts as missing.
std::optional<QString> resolvePDF(const InvoiceRecord &invoice);

// Copies a rendered PDF into the archive folder under a flat name made of the id
// and the generation time, replacing an earlier copy only once the new one is
// complete. The copy's absolute path, or none when it failed.
std::optional<QString> archivePDFCopy(const QString &sourcePath, const QString &invoiceId,
                                      const QString &generatedAt);
QString archiveFileName(const QString &invoiceId, const QString &generatedAt);

} // namespace InvoicesStore
