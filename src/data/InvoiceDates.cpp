/*
 * Converts invoice dates to and from English text. The reader for issue dates tries its formats
 * one after another and returns the first that gives a real date.
 */
#include "data/InvoiceDates.h"

#include "data/DayText.h"

#include <QLocale>

namespace InvoiceDates {

namespace {
// The C locale carries the English month names, which is what every ledger holds.
std::optional<QDate> parseWith(const QString &text, const QString &format)
{
    const QDate date = QLocale::c().toDate(text, format);
    if (!date.isValid())
        return std::nullopt;
    return date;
}
}

QString formatLong(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("MMMM d, yyyy"));
}

std::optional<QDate> parseLong(const QString &text)
{
    return parseWith(text, QStringLiteral("MMMM d, yyyy"));
}

std::optional<QDate> parseIssueDate(const QString &text)
{
    // "2025-03-05" does not fit the form with the month's name, so it gets past this step and is
    // read by DayText::parse.
    if (auto date = parseLong(text))
        return date;
    if (auto date = DayText::parse(text))
        return date;
    return parseWith(text, QStringLiteral("MMM d, yyyy"));
}

} // namespace InvoiceDates
