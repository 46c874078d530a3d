/*
 * Reduces the invoices and the tracked time to one snapshot of totals, rates, averages and a month
 * table per year, and formats amounts for display. Every invoice counts in the totals, but only
 * one whose date can be read enters the months and years. Dates are placed by the local calendar.
 * The rates are derived after the loop because they need the finished sums.
 */
#include "engine/FinanceData.h"

#include "data/InvoiceDates.h"
#include "data/SaturatingAdd.h"
#include "data/StartedTimestamp.h"
#include "platform/Clock.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <array>
#include <charconv>
#include <limits>

namespace {

// Fixed notation as printf would give in the C locale, whatever locale the process
// runs in: the exact binary value, exact ties broken toward the even digit.
QString fixed(double value, int decimals)
{
    // The largest double has 309 digits before the point; with a sign, a point and the 20 decimals
    // money() allows, it still fits.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc())
        return QString();
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

// Expects digits alone: a comma goes in wherever a multiple of three digits remains, so 1234567
// becomes 1,234,567. A leading minus would be counted as a digit.
QString grouped(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.append(QLatin1Char(','));
        out.append(digits.at(i));
    }
    return out;
}

// Reads the first 19 characters as UTC and ignores the rest, such as a fraction. invoiceDate()
// tries the strict form first, so a valid zone is honoured before this reading can drop it.
std::optional<QDateTime> wizardTimestamp(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})\z)"));
    const QRegularExpressionMatch m = pattern.match(text.left(19));
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks only the shape; a month 13 or an hour 25 is refused here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

double hours(qint64 seconds) { return double(seconds) / 3600.0; }

// Twelve entries in calendar order, which lets compute() index them by month - 1.
QList<FinanceMonth> emptyYear(int year)
{
    QList<FinanceMonth> months;
    for (int m = 1; m <= 12; ++m)
        months.append(FinanceMonth{year, m, 0, 0});
    return months;
}

} // namespace

// The month is not padded, so March 2024 is "2024-3"; sorting these as text would not give
// calendar order.
QString FinanceMonth::id() const
{
    return QString::number(year) + QLatin1Char('-') + QString::number(month);
}

QString FinanceMonth::shortLabel() const
{
    static const char *const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > 12)
        return QString::number(month);
    return QString::fromLatin1(names[month - 1]);
}

QList<FinanceMonth> FinanceSnapshot::months(int year) const
{
    return monthsByYear.value(year, emptyYear(year));
}

namespace FinanceData {

// The generation time wins over the issue date, which is tried only when the former is absent or
// unreadable. An issue date becomes the start of that day in local time, so compute() converts it
// back to the same day.
std::optional<QDateTime> invoiceDate(const InvoiceRecord &invoice)
{
    if (invoice.generated_at) {
        if (auto date = StartedTimestamp::parseInternetDateTime(*invoice.generated_at))
            return date;
        if (auto date = wizardTimestamp(*invoice.generated_at))
            return date;
    }
    if (invoice.issue_date) {
        if (auto day = InvoiceDates::parseLong(*invoice.issue_date))
            return day->startOfDay();
    }
    return std::nullopt;
}

FinanceSnapshot compute(const QList<InvoiceRecord> &invoices, qint64 trackedSeconds)
{
    FinanceSnapshot s;
    s.trackedSeconds = trackedSeconds;
    QSet<int> years;
    QSet<QString> yearMonths;
    for (const InvoiceRecord &invoice : invoices) {
        for (const InvoiceProject &line : invoice.projects.value_or(QList<InvoiceProject>()))
            s.invoicedSeconds = addSaturating(s.invoicedSeconds, line.seconds.value_or(0));
        const double total = invoice.total.value_or(0);
        // Decided once, so the overall and the monthly sums put the invoice on the same side.
        const bool paid = invoice.countsAsPaid();
        s.totalInvoiced += total;
        (paid ? s.paidTotal : s.outstandingTotal) += total;

        const auto date = invoiceDate(invoice);
        if (!date)
            continue;
        // An invoice made at 23:30 UTC on 31 January belongs to February where local time is two
        // hours ahead.
        const QDate local = date->toLocalTime().date();
        years.insert(local.year());
        // The year must be filled before the indexing below, since a list created by operator[]
        // would be empty.
        if (!s.monthsByYear.contains(local.year()))
            s.monthsByYear.insert(local.year(), emptyYear(local.year()));
        FinanceMonth &month = s.monthsByYear[local.year()][local.month() - 1];
        yearMonths.insert(month.id());
        (paid ? month.paid : month.outstanding) += total;
    }
    s.invoiceCount = int(invoices.size());

    const double tracked = hours(s.trackedSeconds);
    const double invoiced = hours(s.invoicedSeconds);
    // For 500 invoiced over 10 hours the rate is 50 an hour. With 16 hours tracked, the 6
    // uninvoiced hours are worth 300, the effective rate is 31.25 and the blended rate is 50.
    // Invoicing more hours than were tracked gives an uninvoiced value of zero, not a negative
    // one.
    const double invoicedRate = invoiced > 0 ? s.totalInvoiced / invoiced : 0;
    s.estimatedUninvoicedValue = std::max(0.0, tracked - invoiced) * invoicedRate;
    if (tracked > 0) {
        s.effectiveRate = s.totalInvoiced / tracked;
        s.blendedRate = (s.totalInvoiced + s.estimatedUninvoicedValue) / tracked;
    }
    // Divides by the months that have a dated invoice, not by the span between them: 1200 invoiced
    // in January and March averages 600. The floor of 1 avoids dividing by zero when no invoice
    // has a date.
    s.avgMonthly = s.totalInvoiced / std::max<qsizetype>(1, yearMonths.size());
    s.avgYearly = s.totalInvoiced / std::max<qsizetype>(1, years.size());
    s.avgProject = s.invoiceCount > 0 ? s.totalInvoiced / s.invoiceCount : 0;

    s.availableYears = years.values();
    // Newest year first; the set gives no order of its own.
    std::sort(s.availableYears.begin(), s.availableYears.end(), std::greater<int>());
    // Without a dated invoice the current year stands in, so the list of years is never empty.
    if (s.availableYears.isEmpty()) {
        const int current = Clock::now().toLocalTime().date().year();
        s.availableYears.append(current);
        s.monthsByYear.insert(current, emptyYear(current));
    }
    return s;
}

QString money(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 20);
    QString text = fixed(value, decimals);
    // Infinity and NaN have no digits to group, so their text follows the dollar sign as it is.
    if (!std::isfinite(value))
        return QStringLiteral("$") + text;
    // The sign is taken off before grouping and put back after the dollar sign: -1234.5 with two
    // decimals gives $-1,234.50, and -0.001 gives $0.00.
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point);
    // A value that rounds to zero shows no sign.
    const bool zero = !text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return QStringLiteral("$") + (negative && !zero ? QStringLiteral("-") : QString()) + grouped(whole)
        + fraction;
}

// From 1000 up, amounts are shown in thousands, with one decimal below ten thousand and none
// above: 1500 gives $1.5k and 12000 gives $12k. Smaller and negative amounts go through money()
// without decimals, so -5000 gives $-5,000.
QString moneyCompact(double value)
{
    if (value >= 1000) {
        const double thousands = value / 1000.0;
        return QStringLiteral("$") + fixed(thousands, thousands >= 10 ? 0 : 1) + QLatin1Char('k');
    }
    return money(value, 0);
}

} // namespace FinanceData
