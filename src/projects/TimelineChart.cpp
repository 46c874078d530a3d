/*
 * Paints the timeline's guides and then its rows on top, straight from the model's figures.
 * setModel fixes the widget's size to the whole chart, and each paint turns the exposed rectangle
 * into a range of columns that both painting steps share. They rely on the painter arriving with
 * no pen, so whatever sets one for an outline has to take it away again.
 */
#include "projects/TimelineChart.h"

#include "models/TimelineModel.h"
#include "projects/TimelineTones.h"
#include "style/BrandColor.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kBarH = 11;
constexpr double kMarker = 11;

// Replaces the colour's alpha rather than multiplying it.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}
} // namespace

TimelineChart::TimelineChart(QWidget *parent) : QWidget(parent) {}

void TimelineChart::setModel(const TimelineModel *model)
{
    m_model = model;
    if (m_model)
        setFixedSize(int(std::ceil(m_model->chartWidth())), int(std::ceil(m_model->rowsHeight())));
    update();
}

void TimelineChart::paintEvent(QPaintEvent *event)
{
    if (!m_model)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const auto [first, last] = exposedColumns(event->rect(), m_model->colW(), int(m_model->months().size()));
    // An empty range comes back with first above last, and there is nothing to paint.
    if (first > last)
        return;
    paintGuides(painter, first, last);
    paintRows(painter, event->rect(), first, last);
}

void TimelineChart::paintGuides(QPainter &painter, int first, int last) const
{
    const double colW = m_model->colW();
    const double h = m_model->rowsHeight();
    if (m_model->scale() == TimelineModel::Scale::year) {
        const int current = m_model->currentMonthIndex();
        if (current >= first && current <= last)
            painter.fillRect(QRectF(current * colW, 0, colW, h), withOpacity(BrandColor::amber(), 0.08));
        return;
    }
    const QColor grid = withOpacity(BrandColor::border().in(this), 0.45);
    for (int i = first; i <= last; ++i)
        painter.fillRect(QRectF(i * colW, 0, 0.5, h), grid);
    const double today = m_model->todayX();
    // The line is 1.5 wide, so one that starts just left of the first exposed column can still
    // reach into it; the 2-pixel allowance keeps that part painted.
    if (today >= first * colW - 2 && today <= (last + 1) * colW)
        painter.fillRect(QRectF(today, 0, 1.5, h), withOpacity(BrandColor::amber(), 0.7));
}

// Walks the rows from the top and adds up their positions, so a row's place depends on its index
// alone: with rows 20 high and gaps of 4, the third starts at 48.
void TimelineChart::paintRows(QPainter &painter, const QRect &exposed, int first, int last) const
{
    const TimelineModel::Layout &layout = m_model->layout();
    const double colW = m_model->colW();
    const bool year = m_model->scale() == TimelineModel::Scale::year;
    const QRectF area(exposed);
    double top = 0;
    for (const TimelineModel::Row &row : m_model->rows()) {
        // Moved on before the exposure test, so that skipped rows still take up their space.
        const double rowTop = top;
        top += layout.rowH + layout.rowGap;
        if (rowTop > area.bottom() || rowTop + layout.rowH < area.top())
            continue;
        const QColor color = timelineColor(row.tone);
        if (year) {
            const QColor fill = withOpacity(color, row.completed ? 0.45 : 0.8);
            painter.setBrush(fill);
            // Only the overlap of covered and exposed months is drawn: months 2 to 9 with columns
            // 4 to 6 exposed give three cells.
            for (int i = std::max(first, row.firstActive); i <= std::min(last, row.lastActive); ++i)
                painter.drawRoundedRect(QRectF(i * colW + 1.5, rowTop + 5, colW - 3, layout.rowH - 10), 3, 3);
            continue;
        }
        const double mid = rowTop + layout.rowH / 2;
        if (row.shape == TimelineModel::Row::Shape::bar) {
            // Clipped to what is exposed so that a bar across decades stays cheap.
            const QRectF bar = QRectF(row.barX, mid - kBarH / 2, row.barW, kBarH)
                                   .intersected(area.adjusted(-kBarH, 0, kBarH, 0));
            if (bar.isEmpty())
                continue;
            painter.setBrush(withOpacity(color, row.completed ? 0.5 : 0.85));
            painter.drawRoundedRect(bar, kBarH / 2, kBarH / 2);
        } else if (row.shape == TimelineModel::Row::Shape::hollowMarker) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(timelineColor(row.statusTone), 1.5));
            // Inset by half the pen's width, so the outline stays within the same 11-pixel box a
            // filled marker takes.
            painter.drawEllipse(QRectF(row.markerX, mid - kMarker / 2, kMarker, kMarker).adjusted(0.75, 0.75, -0.75, -0.75));
            // The next rows are filled without an outline.
            painter.setPen(Qt::NoPen);
        } else {
            painter.setBrush(color);
            painter.drawEllipse(QRectF(row.markerX, mid - kMarker / 2, kMarker, kMarker));
        }
    }
}
