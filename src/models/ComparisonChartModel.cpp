/*
 * Lays out one segmented bar per project on a common time scale and answers pointer queries from
 * that layout. setRows works out the scale and legend and then calls rebuild, while setWidth only
 * calls rebuild, since the scale does not depend on width. The hover is stored by row id and
 * application rather than by index, so it can outlast a new layout, and tooltipTopLeft finds its
 * row again. Drawing, hit testing and heights agree because they share the ComparisonChartMetrics
 * constants.
 */
#include "models/ComparisonChartModel.h"

#include "data/DurationText.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace ComparisonChartMetrics;

namespace {
// The largest double below 2^63: every value up to it converts to qint64 exactly.
constexpr double kLargestSeconds = 9223372036854774784.0;

// The upper bounds are exclusive, so exactly 2 hours takes the step of 1, not 0.5.
double stepHours(double hours)
{
    if (hours < 2)
        return 0.5;
    if (hours < 5)
        return 1;
    if (hours < 10)
        return 2;
    if (hours < 20)
        return 5;
    if (hours < 50)
        return 10;
    return 25;
}
} // namespace

qint64 ComparisonChartModel::scaleFor(qint64 largestTotal)
{
    // Never returning 0 matters to rebuild, which divides by the scale.
    if (largestTotal < 1)
        return 3600;
    const double hours = double(largestTotal) / 3600.0;
    const double step = stepHours(hours);
    // For 9000 seconds, 2.5 hours takes a step of 1 and rounds up to 3 hours, or 10800. For 12
    // hours the step is 5 and the bar stands for 15 hours, or 54000.
    const double seconds = step * std::ceil(hours / step) * 3600.0;
    // Converting a double outside the qint64 range is undefined behaviour, so the clamp has to
    // come before the cast.
    return qint64(std::clamp(seconds, 1.0, kLargestSeconds));
}

double ComparisonChartModel::tooltipLeft(double width, double startFraction)
{
    // At width 400 a segment starting at 0.8 would put the tooltip at 320, but 400 - 150 limits it
    // to 250. A bar narrower than 150 gives 0 rather than a negative edge.
    return std::min(std::max(width - kTooltipRoom, 0.0), startFraction * width);
}

QStringList ComparisonChartModel::legendApps(const QList<ComparisonRow> &rows)
{
    QStringList apps;
    QSet<QString> seen;
    for (const ComparisonRow &row : rows) {
        for (const ComparisonSegment &segment : row.segments) {
            if (!seen.contains(segment.app)) {
                seen.insert(segment.app);
                apps.append(segment.app);
            }
        }
    }
    return apps;
}

void ComparisonChartModel::setRows(const QList<ComparisonRow> &rows)
{
    if (rows == m_rows)
        return;
    m_rows = rows;
    qint64 largest = 0;
    for (const ComparisonRow &row : m_rows)
        largest = std::max(largest, row.totalSeconds);
    // The scale must be set before rebuild, which divides by it.
    m_scale = scaleFor(largest);
    m_legend = legendApps(m_rows);
    rebuild();
}

void ComparisonChartModel::setWidth(double width)
{
    // Negative widths become 0 before the comparison. At width 0 the rows still get titles and
    // tops, but no boxes.
    width = std::max(0.0, width);
    if (width == m_width)
        return;
    m_width = width;
    rebuild();
}

ComparisonChartModel ComparisonChartModel::built(const QList<ComparisonRow> &rows, double width)
{
    ComparisonChartModel model;
    // Setting the width first makes its rebuild run over no rows, so the real layout is computed
    // once, in setRows.
    model.setWidth(width);
    model.setRows(rows);
    return model;
}

void ComparisonChartModel::take(ComparisonChartModel next)
{
    // The hover moves into next first, because the assignment that follows replaces every member,
    // m_hover included.
    next.m_hover = std::move(m_hover);
    *this = std::move(next);
}

QString ComparisonChartModel::scaleText() const
{
    return u"scale: "_s + formatHM(m_scale);
}

double ComparisonChartModel::scaleLineTop() const
{
    return scaleLineTopFor(m_layout.size());
}

double ComparisonChartModel::scaleLineTopFor(qsizetype rowCount)
{
    // One block takes 18 + 3 + 13 + 7 = 41, so two rows put the scale line at 6 + 82 = 88. The sum
    // must match the step by which rebuild advances top.
    return kTopInset + double(rowCount) * (kNameLineHeight + kNameToBar + kBarHeight + kBlockSpacing);
}

double ComparisonChartModel::legendTop() const
{
    return scaleLineTop() + kScaleLineHeight + kBlockSpacing;
}

double ComparisonChartModel::height() const
{
    // Without rows the chart is one name line high, with no room for a scale line or legend.
    if (m_rows.isEmpty())
        return kNameLineHeight;
    return legendTop() + kLegendHeight;
}

void ComparisonChartModel::rebuild()
{
    m_layout.clear();
    m_layout.reserve(m_rows.size());
    const double scale = double(m_scale);
    double top = kTopInset;
    for (const ComparisonRow &row : m_rows) {
        ChartRowLayout block;
        block.row = row;
        block.title = BoardRules::displayName(row.name);
        block.totalText = formatHM(row.totalSeconds);
        block.top = top;
        block.barTop = top + kNameLineHeight + kNameToBar;
        double x = 0;
        double running = 0;
        for (const ComparisonSegment &segment : row.segments) {
            // Fractions come from the running seconds before this segment is added, so gaps and
            // widened slivers don't shift them. If an application occurs twice in a row, the later
            // start replaces the earlier one.
            block.startFractions.insert(segment.app, running / scale);
            running += double(segment.seconds);
            const double natural = m_width * double(segment.seconds) / scale;
            // With width 200 and scale 7200, 3600 seconds draw 100 wide at x 0. A following 36
            // seconds would be 1 wide, is raised to 2, and sits at x 101 after the gap. A width
            // that is not finite also falls back to the minimum.
            const double w = std::isfinite(natural) ? std::max(kMinSegmentWidth, natural) : kMinSegmentWidth;
            // Gaps and minimum widths can run past the bar; the clip cuts the rest.
            if (x < m_width)
                block.boxes.append({segment.app, segment.seconds, x, std::min(w, m_width - x)});
            // x advances for segments that were not drawn as well, so once it passes the bar's end
            // no later box is added. The boxes are therefore a leading run of the row's segments,
            // and their indexes match.
            x += w + kSegmentGap;
        }
        m_layout.append(std::move(block));
        top += kNameLineHeight + kNameToBar + kBarHeight + kBlockSpacing;
    }
}

std::optional<std::pair<qsizetype, qsizetype>> ComparisonChartModel::hit(QPointF point) const
{
    if (m_width <= 0 || point.x() < 0 || point.x() >= m_width)
        return std::nullopt;
    for (qsizetype r = 0; r < m_layout.size(); ++r) {
        const ChartRowLayout &block = m_layout[r];
        // Only the bar itself responds, not the name line. The lower edge is exclusive.
        if (point.y() < block.barTop || point.y() >= block.barTop + kBarHeight)
            continue;
        for (qsizetype s = 0; s < block.boxes.size(); ++s) {
            const ChartSegmentBox &box = block.boxes[s];
            // A box from 0 to 100 also claims x from 100 up to 101, where the next box begins.
            if (point.x() >= box.x && point.x() < box.x + box.width + kSegmentGap)
                return std::pair{r, s};
        }
        // The point is level with this bar but beyond its last box. Bars don't overlap vertically,
        // so no later row can match.
        return std::nullopt;
    }
    return std::nullopt;
}

bool ComparisonChartModel::enter(qsizetype row, qsizetype segment)
{
    // Checked against the boxes actually drawn, so indexes kept from an earlier layout are refused
    // instead of reading out of range.
    if (row < 0 || row >= m_layout.size() || segment < 0 || segment >= m_layout[row].boxes.size())
        return false;
    const ChartRowLayout &block = m_layout[row];
    const ChartSegmentBox &box = block.boxes[segment];
    // Seconds and start fraction take part in the comparison, so entering the same segment again
    // after its figures changed updates the hover and returns true.
    const ChartHover next{block.row.id, box.app, box.seconds, block.startFractions.value(box.app, 0.0)};
    if (m_hover == next)
        return false;
    m_hover = next;
    return true;
}

bool ComparisonChartModel::leave(const QString &rowId, const QString &app)
{
    // If the pointer enters B before the leave for A arrives, the hover already names B, so the
    // late leave changes nothing.
    if (!m_hover || m_hover->rowId != rowId || m_hover->app != app)
        return false;
    m_hover.reset();
    return true;
}

std::optional<QPointF> ComparisonChartModel::tooltipTopLeft() const
{
    if (!m_hover)
        return std::nullopt;
    for (const ChartRowLayout &block : m_layout) {
        // The stored fraction is applied to the current width, so the tooltip follows a resize. In
        // the first row barTop is 6 + 18 + 3 = 27, which puts the tooltip's top at 1, just inside
        // the chart.
        if (block.row.id == m_hover->rowId)
            return QPointF(tooltipLeft(m_width, m_hover->startFraction), block.barTop - kTooltipRise);
    }
    return std::nullopt;
}
