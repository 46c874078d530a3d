/*
 * Turns months of paid and outstanding amounts into bar rectangles, axis ticks and the points of a
 * second series, all in the coordinates of the given size. The largest monthly total of both
 * series goes through niceTicks, and its last tick becomes the value at the top of the plot,
 * against which each y is scaled. Amounts pass through finiteAmount wherever they are read, so the
 * scale and the bars agree on what a bad value counts for.
 */
#include "engine/IncomeChartLayout.h"

#include <algorithm>
#include <cmath>

namespace IncomeChartLayout {

namespace {

// Beyond any real ledger; keeps the tick arithmetic finite whatever the file says.
constexpr double kLargestAxis = 1e15;

// The finite test comes first because a clamp would hand NaN back. NaN, infinite and negative
// amounts all count as zero.
double finiteAmount(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, kLargestAxis) : 0.0;
}

} // namespace

QList<double> niceTicks(double max)
{
    max = finiteAmount(max);
    if (max <= 0)
        max = 1000; // an empty year still shows a readable scale
    // Aims at four intervals. A max of 1000 gives raw 250, magnitude 100, normal 2.5 and step 250;
    // 1100 gives normal 2.75, so step 500 and ticks up to 1500.
    const double raw = max / 4.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    const double step = magnitude * (normal <= 1 ? 1 : normal <= 2 ? 2 : normal <= 2.5 ? 2.5 : normal <= 5 ? 5 : 10);
    // The small subtraction stops a quotient that rounding left just above a whole number from
    // adding a tick.
    const int count = int(std::ceil(max / step - 1e-9));
    QList<double> ticks;
    for (int i = 0; i <= count; ++i)
        ticks.append(step * i);
    return ticks;
}

IncomeChartGeometry layout(const QList<FinanceMonth> &months, const std::optional<QList<FinanceMonth>> &previous,
                           const QSizeF &size, qreal axisWidth, qreal labelHeight)
{
    IncomeChartGeometry g;
    g.plot = QRectF(axisWidth, 0, std::max<qreal>(0, size.width() - axisWidth),
                    std::max<qreal>(0, size.height() - labelHeight));

    double top = 0;
    for (const FinanceMonth &m : months)
        top = std::max(top, finiteAmount(m.paid) + finiteAmount(m.outstanding));
    if (previous) {
        for (const FinanceMonth &m : *previous)
            top = std::max(top, finiteAmount(m.paid) + finiteAmount(m.outstanding));
    }
    const QList<double> values = niceTicks(top);
    const double axisTop = values.constLast();
    // y grows downwards, so zero lies on the bottom edge. The division is defined because the last
    // tick is above zero even for an empty year.
    const auto yOf = [&](double value) { return g.plot.bottom() - g.plot.height() * (value / axisTop); };
    for (double value : values)
        g.ticks.append(IncomeChartGeometry::Tick{value, yOf(value), FinanceData::moneyCompact(value)});

    const qsizetype bands = std::max<qsizetype>(1, months.size());
    const qreal band = g.plot.width() / qreal(bands);
    const qreal barWidth = band * kBarShare;
    for (qsizetype i = 0; i < months.size(); ++i) {
        const FinanceMonth &m = months.at(i);
        const qreal centre = g.plot.left() + band * (qreal(i) + 0.5);
        g.monthLabels.append(m.shortLabel());
        g.monthCentres.append(centre);
        // Running height of the stack: paid 300 and outstanding 200 span 0 to 300 and 300 to 500.
        double base = 0;
        for (const bool paid : {true, false}) {
            const double amount = finiteAmount(paid ? m.paid : m.outstanding);
            IncomeChartGeometry::Segment segment{m.month, paid, amount, {}};
            if (amount > 0) {
                const qreal y0 = yOf(base);
                const qreal y1 = yOf(base + amount);
                segment.rect = QRectF(centre - barWidth / 2, y1, barWidth, y0 - y1);
            }
            base += amount;
            g.segments.append(segment);
        }
    }
    if (previous) {
        // Matched by position, not by month number; points beyond the current months are dropped.
        for (qsizetype i = 0; i < previous->size() && i < g.monthCentres.size(); ++i) {
            const FinanceMonth &m = previous->at(i);
            g.previous.append(QPointF(g.monthCentres.at(i), yOf(finiteAmount(m.paid) + finiteAmount(m.outstanding))));
        }
    }
    return g;
}

} // namespace IncomeChartLayout
