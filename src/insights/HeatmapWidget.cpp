/*
 * Draws a week of hourly values as a grid and reports which cell the pointer is on. cellRect() is
 * the one source of positions: painting, the hour header and hit testing go through it, so they
 * agree at any width. Cells carry data rows, with Sunday as 0, and are turned into screen
 * positions only there. New values and a new hovered cell each cause a repaint, and a change of
 * hover is also signalled.
 */
#include "insights/HeatmapWidget.h"

#include "engine/InsightsFormat.h"
#include "insights/InsightsTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>

namespace {
// Monday first, Sunday last.
constexpr int kRowOrder[7] = {1, 2, 3, 4, 5, 6, 0};

QFont headerFont() { return BrandFont::system(8); }
}

HeatmapWidget::HeatmapWidget(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Activity heatmap"));
}

void HeatmapWidget::setValues(const std::array<HourValues, 7> &values)
{
    if (values == m_values)
        return;
    m_values = values;
    update();
}

int HeatmapWidget::headerHeight() const
{
    return QFontMetrics(headerFont()).height();
}

QSize HeatmapWidget::sizeHint() const
{
    // Seven rows have six gaps between them, and one more gap separates them from the header: the
    // header height plus 4 + 154 + 24.
    return {kLabelWidth + 24 * 24, headerHeight() + kRowSpacing + 7 * kCellHeight + 6 * kRowSpacing};
}

QSize HeatmapWidget::minimumSizeHint() const
{
    return {kLabelWidth + 24 * 10, sizeHint().height()};
}

QRectF HeatmapWidget::cellRect(const Cell &cell) const
{
    // Inverts kRowOrder: Monday, row 1, gets position 0 and Sunday, row 0, gets position 6. A row
    // outside 0 to 6 would get 7, one place below the grid.
    const int position = int(std::find(std::begin(kRowOrder), std::end(kRowOrder), cell.row) - std::begin(kRowOrder));
    const qreal left = kLabelWidth + kSpacing;
    // The label column and 23 gaps come off first: a width of 656 leaves 656 - 34 - 46 = 576, so
    // 24 for each cell.
    const qreal cellWidth = (width() - left - 23 * kSpacing) / 24.0;
    const qreal x = left + cell.hour * (cellWidth + kSpacing);
    const qreal y = headerHeight() + kRowSpacing + position * (kCellHeight + kRowSpacing);
    return {x, y, cellWidth, qreal(kCellHeight)};
}

std::optional<HeatmapWidget::Cell> HeatmapWidget::cellAt(const QPointF &point) const
{
    for (int position = 0; position < 7; ++position) {
        for (int hour = 0; hour < 24; ++hour) {
            const Cell cell{kRowOrder[position], hour};
            // A point in a gap, a label or the header matches no cell, so the hover clears there.
            if (cellRect(cell).contains(point))
                return cell;
        }
    }
    return std::nullopt;
}

qreal HeatmapWidget::opacity(double value, double maxValue)
{
    if (value <= 0)
        return 0;
    // The 0.18 floor keeps a tiny value apart from an empty cell. Half the maximum gives 0.5 *
    // 0.82 + 0.18 = 0.59, the maximum itself 1.0.
    return maxValue > 0 ? std::min(1.0, value / maxValue) * 0.82 + 0.18 : 0.18;
}

double HeatmapWidget::maxValue() const
{
    double best = 0;
    for (const HourValues &row : m_values)
        for (double v : row)
            best = std::max(best, v);
    // An empty week still yields a positive divisor for opacity().
    return best > 0 ? best : 0.001;
}

void HeatmapWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    p.setFont(headerFont());
    p.setPen(BrandColor::muted().in(this));
    for (int hour = 0; hour < 24; hour += 3) {
        // The row does not matter here, since only the cell's x and width are used.
        const QRectF cell = cellRect({1, hour});
        p.drawText(QRectF(cell.x(), 0, cell.width(), headerHeight()), Qt::AlignCenter,
                   InsightsFormat::compactHourLabel(hour));
    }

    const double top = maxValue();
    const QColor empty = [&] {
        QColor c = BrandColor::panel2().in(this);
        c.setAlphaF(c.alphaF() * 0.6);
        return c;
    }();
    p.setFont(BrandFont::small());
    for (int row : kRowOrder) {
        const QRectF first = cellRect({row, 0});
        p.setPen(BrandColor::muted().in(this));
        p.drawText(QRectF(0, first.y(), kLabelWidth, first.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   InsightsTexts::weekdayShort(row));
        for (int hour = 0; hour < 24; ++hour) {
            const double v = m_values[size_t(row)][size_t(hour)];
            QColor fill = empty;
            if (v > 0) {
                fill = BrandColor::amber();
                fill.setAlphaF(opacity(v, top));
            }
            QPainterPath path;
            path.addRoundedRect(cellRect({row, hour}), 3, 3);
            p.fillPath(path, fill);
            // An empty m_hovered equals no cell, so no outline is drawn. The pen set here stays on
            // until the next row's label sets its own.
            if (m_hovered == Cell{row, hour}) {
                p.setPen(QPen(BrandColor::text().in(this), 1));
                p.drawPath(path);
            }
        }
    }
}

void HeatmapWidget::setHovered(const std::optional<Cell> &cell)
{
    // Moves within one cell stop here, so listeners hear of a change of cell and not of each mouse
    // move.
    if (cell == m_hovered)
        return;
    // Stored before the signal, so a slot that asks hovered() gets the new cell.
    m_hovered = cell;
    update();
    Q_EMIT hoveredChanged(cell);
}

void HeatmapWidget::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(cellAt(event->position()));
}

void HeatmapWidget::leaveEvent(QEvent *)
{
    setHovered(std::nullopt);
}
