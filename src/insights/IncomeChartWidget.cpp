/*
 * Paints the stacked income bars, the grid with its amounts, the month names and the optional line
 * of the previous year. setMonths() stores the data, and painting asks geometryNow() for a fresh
 * layout at the current size, so no geometry is kept between paints. The layout works from plain
 * sizes; this widget measures the font, reserves room for labels and shifts the result into place.
 */
#include "insights/IncomeChartWidget.h"

#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kHeight = 260;
constexpr qreal kLabelGap = 6;

} // namespace

IncomeChartWidget::IncomeChartWidget(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Income over time"));
}

void IncomeChartWidget::setMonths(const QList<FinanceMonth> &months, const std::optional<QList<FinanceMonth>> &previous)
{
    if (months == m_months && previous == m_previous)
        return;
    m_months = months;
    m_previous = previous;
    update();
}

qreal IncomeChartWidget::axisWidth() const
{
    // As wide as the widest amount label of the current scale.
    const QFontMetricsF metrics(BrandFont::small());
    // The real layout needs the axis width as input, so a trial layout comes first. Its size of
    // 100 by 100 is arbitrary, as only the tick labels are read from it.
    qreal widest = 0;
    for (const IncomeChartGeometry::Tick &tick :
         IncomeChartLayout::layout(m_months, m_previous, QSizeF(100, 100), 0, 0).ticks)
        widest = std::max(widest, metrics.horizontalAdvance(tick.label));
    return std::ceil(widest + kLabelGap);
}

// Lays the chart out in a height shortened by the top margin, then moves it down by that margin.
// With a text height of 13 the margin is 7 and the month labels get 19, so a height of 260 is laid
// out as 253 and shifted by 7.
IncomeChartGeometry IncomeChartWidget::geometryNow() const
{
    const QFontMetricsF metrics(BrandFont::small());
    const qreal labelHeight = std::ceil(metrics.height() + kLabelGap);
    // Room above the top tick for its label.
    const qreal top = std::ceil(metrics.height() / 2);
    IncomeChartGeometry g = IncomeChartLayout::layout(m_months, m_previous, QSizeF(width(), height() - top),
                                                      axisWidth(), labelHeight);
    // Everything with a vertical position has to move together: plot, bars, ticks and line points.
    // monthCentres holds horizontal positions and stays as it is.
    g.plot.translate(0, top);
    for (IncomeChartGeometry::Segment &s : g.segments)
        s.rect.translate(0, top);
    for (IncomeChartGeometry::Tick &t : g.ticks)
        t.y += top;
    for (QPointF &p : g.previous)
        p.ry() += top;
    return g;
}

QSize IncomeChartWidget::sizeHint() const { return QSize(600, kHeight); }
QSize IncomeChartWidget::minimumSizeHint() const { return QSize(240, kHeight); }

void IncomeChartWidget::paintEvent(QPaintEvent *)
{
    const IncomeChartGeometry g = geometryNow();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(BrandFont::small());
    const QColor muted = BrandColor::muted().in(this);

    QColor grid = BrandColor::border().in(this);
    grid.setAlphaF(grid.alphaF() * 0.5);
    for (const IncomeChartGeometry::Tick &tick : g.ticks) {
        p.setPen(QPen(grid, 1));
        p.drawLine(QPointF(g.plot.left(), tick.y), QPointF(g.plot.right(), tick.y));
        p.setPen(muted);
        // The box is centred on the tick and ends kLabelGap before the plot, the same gap that
        // axisWidth() adds to the widest label.
        const QRectF box(0, tick.y - 10, g.plot.left() - kLabelGap, 20);
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, tick.label);
    }

    QColor pale = BrandColor::amber();
    pale.setAlphaF(0.32);
    p.setPen(Qt::NoPen);
    for (const IncomeChartGeometry::Segment &s : g.segments) {
        // A segment without width or height has nothing to show.
        if (s.rect.isEmpty())
            continue;
        // The corner radius never exceeds half the shorter side: a bar 4 high gets 2 instead of 3.
        const qreal radius = std::min<qreal>(3, std::min(s.rect.width(), s.rect.height()) / 2);
        p.setBrush(s.paid ? BrandColor::amber() : pale);
        p.drawRoundedRect(s.rect, radius, radius);
    }

    p.setPen(muted);
    const qreal labelTop = g.plot.bottom() + kLabelGap;
    // Each month's share of the plot, such as 600 / 12 = 50; the check avoids dividing by zero
    // when there are no months.
    const qreal band = g.monthCentres.isEmpty() ? 0 : g.plot.width() / qreal(g.monthCentres.size());
    // Labels and centres are read by the same index, so there must be a centre for every label.
    for (qsizetype i = 0; i < g.monthLabels.size(); ++i) {
        const QRectF box(g.monthCentres.at(i) - band / 2, labelTop, band, height() - labelTop);
        p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, g.monthLabels.at(i));
    }

    // Painted after the bars so that the line and its dots lie on top of them.
    if (!g.previous.isEmpty()) {
        QPen line(BrandColor::blue(), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        line.setMiterLimit(10);
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(g.previous.constData(), int(g.previous.size()));
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::blue());
        // A symbol size of 18 is an area in square points: a dot about 4.8 across.
        const qreal r = std::sqrt(18.0) / 2;
        for (const QPointF &point : g.previous)
            p.drawEllipse(point, r, r);
    }
}
