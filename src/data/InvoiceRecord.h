#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

inline constexpr QLatin1StringView kInvoicesFileName{"invoices.json"};

struct InvoiceProject
{
    std::optional<QString> name;
    std::optional<QString> billing;
    std::optional<double> rate;
    std::optional<double> amount;
    std::optional<qint64> seconds;
    std::optional<QString> hours_str;

    bool operator==(const InvoiceProject &) const = default;
};

// One ledger entry as readers see it. Writers edit the ledger as generic JSON.
struct InvoiceRecord
{
    std::optional<QString> id;
    std::optional<QString> client_name;
    std::optional<QString> issue_date;
    std::optional<QString> generated_at;
    std::optional<QString> billing_mode;
    std::optional<double> subtotal;
    std::optional<double> tax_pct;
    std::optional<double> total;
    std::optional<QString> status;
    std::optional<QString> paid_date;
    std::optional<QString> due;
    std::optional<QList<InvoiceProject>> projects;
    std::optional<QString> pdf_path;
    std::optional<QString> archive_pdf_path;

    // "id|generated_at", each side empty when absent: an invoice's identity.
    QString compoundKey() const;

    // The two readings of "is it paid". The ledger's own is exact: only "paid"
    // is paid, which is what marking, the overdue count and the Invoices tab go
    // by. Figures and next steps fold case, so a hand-edited "Paid" still counts
    // as money received there.
    bool isMarkedPaid() const;
    bool countsAsPaid() const;

    bool operator==(const InvoiceRecord &) const = default;
};

namespace InvoiceLedger {
// All or nothing, like the session log.
std::optional<QList<InvoiceRecord>> decode(const QByteArray &bytes);
struct Read
{
    bool usable = true; // false: the file exists but cannot be read or decoded
    QList<InvoiceRecord> records; // empty unless usable
    friend bool operator==(const Read &, const Read &) = default;
};
// The data folder's ledger; a missing file is an empty, usable ledger.
Read read();
// Anything unusable reads as no invoices.
QList<InvoiceRecord> load();
}
