#pragma once

#include "data/InvoiceRecord.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// One month of one year in the finance chart.
struct FinanceMonth
{
    int year = 0;
    int month = 0; // 1 to 12
    double paid = 0;
    double outstanding = 0;

    QString id() const;         // "2025-3"
    QString shortLabel() const; // "Mar"

    bool operator==(const FinanceMonth &) const = default;
};

// What the user has earned and at what rate, from one pass over the ledger and the
// session log.
struct FinanceSnapshot
{
    double totalInvoiced = 0;
    double paidTotal = 0;
    double outstandingTotal = 0;
    qint64 trackedSeconds = 0;
    qint64 invoicedSeconds = 0;
    double estimatedUninvoicedValue = 0;
    double effectiveRate = 0;
    double blendedRate = 0;
    double avgMonthly = 0;
    double avgYearly = 0;
    double avgProject = 0;
    int invoiceCount = 0;
    QList<int> availableYears;              // newest first; never empty
    QMap<int, QList<FinanceMonth>> monthsByYear; // twelve months per available year

    // The year's twelve months, zero months for a year without invoices.
    QList<FinanceMonth> months(int year) const;

    bool operator==(const FinanceSnapshot &) const = default;
};

namespace FinanceData {

// The figures from the ledger and the log's tracked seconds, as read.
FinanceSnapshot compute(const QList<InvoiceRecord> &invoices, qint64 trackedSeconds);

// The moment that places an invoice in a month: generated_at (RFC 3339, or its
// first 19 characters as UTC, which is how the wizard writes it), else the issue
// date at local midnight; none when neither reads.
std::optional<QDateTime> invoiceDate(const InvoiceRecord &invoice);

// "$1,234.50": "," grouping, "." decimal mark, exactly `decimals` fraction digits,
// ties rounded to the even digit.
QString money(double value, int decimals);
// Chart axes: "$1.5k", "$12k"; below 1000 as money with no decimals.
QString moneyCompact(double value);

} // namespace FinanceData
