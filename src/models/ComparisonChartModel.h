#pragma once

#include "models/BoardRules.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

// One segment of a bar as drawn: clipped to the bar, in the bar's own coordinates.
struct ChartSegmentBox
{
    QString app;
    qint64 seconds = 0;
    double x = 0;
    double width = 0;

    bool operator==(const ChartSegmentBox &) const = default;
};

// One project's block: its name line and its bar.
struct ChartRowLayout
{
    ComparisonRow row;
    QString title;     // the name, "Untitled project" when empty
    QString totalText; // "1h 02m"
    double top = 0;    // the name line's top
    double barTop = 0;
    QList<ChartSegmentBox> boxes;           // only what is visible inside the bar
    QHash<QString, double> startFractions;  // by application, ignoring gaps and minimum widths
};

// The segment under the pointer.
struct ChartHover
{
    QString rowId;
    QString app;
    qint64 seconds = 0;
    double startFraction = 0;

    bool operator==(const ChartHover &) const = default;
};

// Everything the project comparison chart draws, computed when its rows or width
// change and never while painting: the common scale, the bars' segments, the legend,
// the vertical layout, and the hover with its tooltip position.
// The chart's vertical rhythm and segment rules, shared by the model's layout and the
// widgets that draw beside it.
namespace ComparisonChartMetrics {
inline constexpr double kTopInset = 6; // room for the first row's tooltip
inline constexpr double kNameLineHeight = 18;
inline constexpr double kNameToBar = 3;
inline constexpr double kBarHeight = 13;
inline constexpr double kBlockSpacing = 7;
inline constexpr double kScaleLineHeight = 12;
inline constexpr double kLegendHeight = 16;
inline constexpr double kSegmentGap = 1;
inline constexpr double kMinSegmentWidth = 2;
inline constexpr double kTooltipRise = 26;
inline constexpr double kTooltipRoom = 150;
} // namespace ComparisonChartMetrics

class ComparisonChartModel
{
public:
    // The full bar's time: the largest total rounded up to a whole step (0.5, 1, 2, 5,
    // 10 or 25 h); an hour when nothing was tracked. Computed in floating point and
    // clamped, so a total near the integer limit cannot overflow it.
    static qint64 scaleFor(qint64 largestTotal);
    // The tooltip's left edge for a bar `width` wide: at the segment's start, but never
    // so far right that a tooltip of 150 would leave the bar.
    static double tooltipLeft(double width, double startFraction);
    // Each application once, at its first appearance, rows and segments in order.
    static QStringList legendApps(const QList<ComparisonRow> &rows);

    void setRows(const QList<ComparisonRow> &rows);
    void setWidth(double width);
    // The model over these rows at this width, built on any thread.
    static ComparisonChartModel built(const QList<ComparisonRow> &rows, double width);
    // Takes the layout of one built elsewhere; the hover stays.
    void take(ComparisonChartModel next);

    const QList<ComparisonRow> &rows() const { return m_rows; }
    double width() const { return m_width; }
    const QList<ChartRowLayout> &layout() const { return m_layout; }
    qint64 scaleSeconds() const { return m_scale; }
    QString scaleText() const;
    const QStringList &legend() const { return m_legend; }
    double scaleLineTop() const;
    // Where the scale line starts under this many rows, whatever the width.
    static double scaleLineTopFor(qsizetype rowCount);
    double legendTop() const;
    double height() const;

    // The row and segment at a point of the chart, the gap after a segment counting as
    // part of it so the pointer never falls between two.
    std::optional<std::pair<qsizetype, qsizetype>> hit(QPointF point) const;
    // The pointer entered a segment, or left one; a leave clears the hover only when it
    // still names that row and application. True when the hover changed.
    bool enter(qsizetype row, qsizetype segment);
    bool leave(const QString &rowId, const QString &app);
    const std::optional<ChartHover> &hover() const { return m_hover; }
    // Where the hovered segment's tooltip starts (its top-left), or none while the
    // hover names no drawn row.
    std::optional<QPointF> tooltipTopLeft() const;

private:
    void rebuild();

    QList<ComparisonRow> m_rows;
    double m_width = 0;
    qint64 m_scale = 3600;
    QStringList m_legend;
    QList<ChartRowLayout> m_layout;
    std::optional<ChartHover> m_hover;
};
