#pragma once

#include <QColor>
#include <QString>
#include <optional>

// Everything one invoice page shows. The renderer draws the texts as they are:
// the caller formats the issue date and the invoice number.
struct InvoicePDFData
{
    QString yourName;
    QString yourEmail; // carried, not drawn
    QString yourSite;
    QString yourLocation;
    QString clientName;
    QString clientContact;
    QString clientEmail;
    QString clientAddress;
    QString invoiceNumber;
    QString issueDate;
    QString dueTerms;
    QString details;
    QString notes;
    QString projectName;
    qint64 totalSeconds = 0;
    double hourlyRate = 0;
    double subtotal = 0;
    double taxPct = 0;
    double taxAmount = 0;
    double total = 0;
    std::optional<QColor> accent; // none: the brand amber

    bool operator==(const InvoicePDFData &) const = default;
};
