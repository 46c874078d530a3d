#pragma once

#include "engine/FinanceData.h"

#include <QColor>
#include <QList>
#include <QString>

// Every text of the Finance tab, from a snapshot. Money is always whole dollars.
namespace FinanceTexts {

struct Kpi
{
    QString title;
    QString value;
    QString caption;
    bool accent = false; // the value in amber

    bool operator==(const Kpi &) const = default;
};

enum class Dot { green, amber, blue, muted };

struct BreakdownRow
{
    QString label;
    QString value;
    Dot dot = Dot::muted;

    bool operator==(const BreakdownRow &) const = default;
};

struct Breakdown
{
    QString label;
    QString primary;
    QList<BreakdownRow> rows;
    QString footnote; // empty for none

    bool operator==(const Breakdown &) const = default;
};

QString title();
QString subtitle();
QString emptyHeading();
QString emptyText();
// Above the figures while invoices.json can't be read.
QString ledgerUnusable();

QString money(double value);
// "%.1fh" below 100 hours, "%.0fh" from 100 on.
QString hours(qint64 seconds);
QString invoiceCount(int count);

QList<Kpi> kpis(const FinanceSnapshot &snap);
QList<Breakdown> breakdowns(const FinanceSnapshot &snap);

QString chartTitle();
QString chartSubtitle();
QString compareLabel(int selectedYear); // "vs 2024"
QString yearLabel(int year);            // digits, no grouping

} // namespace FinanceTexts
