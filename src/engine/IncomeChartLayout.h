#pragma once

#include "engine/FinanceData.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <optional>

// Where the income chart puts each mark, worked out without painting so that the
// geometry can be checked and timed on its own.
struct IncomeChartGeometry
{
    struct Segment
    {
        int month = 0;     // 1 to 12
        bool paid = true;  // paid at the base, outstanding stacked on it
        double amount = 0;
        QRectF rect;       // empty for a zero amount
    };
    struct Tick
    {
        double value = 0;
        qreal y = 0;
        QString label;
    };

    QRectF plot;              // the area inside the axes
    QStringList monthLabels;  // "Jan" … "Dec"
    QList<qreal> monthCentres; // x of each band's middle
    QList<Segment> segments;  // two per month, in month order, paid first
    QList<Tick> ticks;        // bottom to top
    QList<QPointF> previous;  // the previous year's totals; empty when not compared
};

namespace IncomeChartLayout {

// Bars take this share of their month's band.
inline constexpr qreal kBarShare = 0.62;

// Evenly spaced round values from 0 up to at least `max`.
QList<double> niceTicks(double max);

// `axisWidth` is kept at the leading edge for the amount labels, `labelHeight` at
// the bottom for the month labels.
IncomeChartGeometry layout(const QList<FinanceMonth> &months, const std::optional<QList<FinanceMonth>> &previous,
                           const QSizeF &size, qreal axisWidth, qreal labelHeight);

} // namespace IncomeChartLayout
