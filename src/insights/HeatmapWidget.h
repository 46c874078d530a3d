#pragma once

#include "engine/InsightsAnalytics.h"

#include <QWidget>
#include <optional>

// The weekday-by-hour grid of tracked time: an hour header and seven day rows,
// Monday first, each cell amber in proportion to the busiest cell.
class HeatmapWidget : public QWidget
{
    Q_OBJECT
public:
    struct Cell
    {
        int row = 0; // heatmap row, 0 Sunday
        int hour = 0;
        bool operator==(const Cell &) const = default;
    };

    static constexpr int kLabelWidth = 32;
    static constexpr int kCellHeight = 22;
    static constexpr int kSpacing = 2;
    static constexpr int kRowSpacing = 4;

    explicit HeatmapWidget(QWidget *parent = nullptr);

    void setValues(const std::array<HourValues, 7> &values);
    std::optional<Cell> hovered() const { return m_hovered; }

    // Where a cell is drawn, and which cell lies under a point.
    QRectF cellRect(const Cell &cell) const;
    std::optional<Cell> cellAt(const QPointF &point) const;
    // The cell's fill opacity: v / max · 0.82 + 0.18; 0 for an empty cell.
    static qreal opacity(double value, double maxValue);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void hoveredChanged(const std::optional<HeatmapWidget::Cell> &cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHovered(const std::optional<Cell> &cell);
    int headerHeight() const;
    double maxValue() const;

    std::array<HourValues, 7> m_values{};
    std::optional<Cell> m_hovered;
};
