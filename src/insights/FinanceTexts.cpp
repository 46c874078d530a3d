/*
 * Turns a FinanceSnapshot into the finished strings, accent flags and dot kinds that the finance
 * tiles show, and keeps no state. FinanceView pairs the four entries of kpis and the two of
 * breakdowns with its tiles by index, so their order is the order on screen and their number must
 * match the tiles built there.
 */
#include "insights/FinanceTexts.h"

namespace FinanceTexts {

QString title() { return QStringLiteral("Finance"); }

QString ledgerUnusable()
{
    return QStringLiteral("invoices.json can't be read: no invoices are counted here until it's mended.");
}

QString subtitle()
{
    return QStringLiteral("What your tracked work earned. Invoiced totals are real; unbilled tracked time is shown "
                          "as an estimate, never as earned.");
}

QString emptyHeading() { return QStringLiteral("No finances yet"); }

QString emptyText()
{
    return QStringLiteral("Generate an invoice from a project and your effective rate, monthly income, and "
                          "year-over-year trends show up here.");
}

QString money(double value) { return FinanceData::money(value, 0); }

QString hours(qint64 seconds)
{
    // 5400 seconds read "1.5h" and 450000 read "125h": the decimal is dropped once the value
    // reaches 100.
    const double h = double(seconds) / 3600.0;
    // asprintf formats in the C locale whatever the process's locale is.
    return h < 100 ? QString::asprintf("%.1fh", h) : QString::asprintf("%.0fh", h);
}

QString invoiceCount(int count)
{
    // Only 1 takes the singular, so zero reads "0 invoices".
    return QString::number(count) + (count == 1 ? QStringLiteral(" invoice") : QStringLiteral(" invoices"));
}

QList<Kpi> kpis(const FinanceSnapshot &snap)
{
    // The blended rate is mentioned only when it is strictly higher. Effective 80 against blended
    // 100 shows the 100 in the caption; equal rates fall back to the plain text. The raw values
    // are compared, not the formatted ones.
    const QString rateCaption = snap.effectiveRate < snap.blendedRate
                                    ? money(snap.blendedRate) + QStringLiteral("/hr with unbilled time")
                                    : QStringLiteral("per hour tracked");
    // Only the first entry is accented. The last one's caption is the invoice count, where the
    // other captions explain how their figure is taken.
    return {
        {QStringLiteral("Effective rate"), money(snap.effectiveRate) + QStringLiteral("/hr"), rateCaption, true},
        {QStringLiteral("Avg / month"), money(snap.avgMonthly), QStringLiteral("across active months"), false},
        {QStringLiteral("Avg / year"), money(snap.avgYearly), QStringLiteral("across active years"), false},
        {QStringLiteral("Avg project"), money(snap.avgProject), invoiceCount(snap.invoiceCount), false},
    };
}

QList<Breakdown> breakdowns(const FinanceSnapshot &snap)
{
    // Each row carries its own snapshot figure; nothing is summed or checked against the primary
    // value here. The second entry sets an amount of money above rows of hours, and the first has
    // an empty footnote, which its tile hides.
    return {
        {QStringLiteral("Invoiced"),
         money(snap.totalInvoiced),
         {{QStringLiteral("Paid"), money(snap.paidTotal), Dot::green},
          {QStringLiteral("Outstanding"), money(snap.outstandingTotal), Dot::amber}},
         QString()},
        {QStringLiteral("Estimated unbilled"),
         money(snap.estimatedUninvoicedValue),
         {{QStringLiteral("Tracked"), hours(snap.trackedSeconds), Dot::blue},
          {QStringLiteral("Invoiced"), hours(snap.invoicedSeconds), Dot::muted}},
         QStringLiteral("Unbilled tracked time at your effective rate. An estimate, not earned.")},
    };
}

QString chartTitle() { return QStringLiteral("Income over time"); }
QString chartSubtitle() { return QStringLiteral("Invoiced per month, paid and outstanding."); }
// Plain subtraction: a selected 2025 is compared with 2024, whether or not that year has any
// income.
QString compareLabel(int selectedYear) { return QStringLiteral("vs ") + yearLabel(selectedYear - 1); }
QString yearLabel(int year) { return QString::number(year); }

} // namespace FinanceTexts
