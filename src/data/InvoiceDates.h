#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The day texts of invoices: "March 5, 2025" as the wizard and the paid mark write
// them, with English month names whatever the user's locale, read as local midnight.
namespace InvoiceDates {

QString formatLong(const QDate &date); // "MMMM d, yyyy"
std::optional<QDate> parseLong(const QString &text);

// An issue date in any of the forms seen in ledgers: "March 5, 2025", "2025-03-05",
// "Mar 5, 2025", in that order.
std::optional<QDate> parseIssueDate(const QString &text);

} // namespace InvoiceDates
