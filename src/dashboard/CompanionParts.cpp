/*
 * Draws the companion card's breakdown: a bar of coloured slices and, for each slice, a legend
 * row. Both widgets keep a copy of their data and resolve colours in paintEvent, so a repaint is
 * enough to pick up a changed appearance. The durations come from formatHM and the slice widths
 * from CompanionTexts.
 */
#include "dashboard/CompanionParts.h"

#include "dashboard/CompanionTexts.h"
#include "data/DurationText.h"
#include "kit/Dot.h"
#include "kit/TabularText.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

BreakdownBar::BreakdownBar(const QList<BreakdownSlice> &slices, QWidget *parent)
    : QWidget(parent), m_slices(slices)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BreakdownBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    qreal x = 0;
    // Holds one width per slice in the same order, so both lists can share an index.
    const QList<qreal> widths = CompanionTexts::sliceWidths(m_slices, width());
    for (int i = 0; i < m_slices.size(); ++i) {
        painter.setBrush(m_slices[i].color.in(this));
        painter.drawRoundedRect(QRectF(x, 0, widths[i], height()), 2, 2);
        x += widths[i] + 3;
    }
}

BreakdownLegendRow::BreakdownLegendRow(const BreakdownSlice &slice, QWidget *parent)
    : QWidget(parent), m_slice(slice)
{
    // The row paints its text itself, so assistive tools can read it only through this name.
    setAccessibleName(slice.name + QStringLiteral(", ") + formatHM(slice.seconds));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize BreakdownLegendRow::sizeHint() const
{
    // Must use the same font as paintEvent, or the text would not fit the fixed row height.
    return QSize(120, int(std::ceil(QFontMetricsF(BrandFont::system(11)).height())));
}

void BreakdownLegendRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = BrandFont::system(11);
    const QFontMetricsF metrics(font);
    const qreal mid = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_slice.color.in(this));
    painter.drawEllipse(QRectF(0, mid - 3.5, 7, 7));
    const QString time = formatHM(m_slice.seconds);
    const qreal timeWidth = TabularText::width(font, time);
    // drawText takes a baseline, not a top edge; this one centres the line of text vertically and
    // serves both name and time.
    const qreal baseline = mid - metrics.height() / 2 + metrics.ascent();
    painter.setFont(font);
    painter.setPen(BrandColor::muted().in(this));
    TabularText::draw(painter, QPointF(width() - timeWidth, baseline), time);
    painter.setPen(BrandColor::text().in(this));
    // The name starts at 15, past the 7 px dot, and stops 8 px before the time: a 200 px row with
    // a 40 px time leaves 137 px. A very narrow row gives 0 instead of a negative width.
    const qreal room = std::max(0.0, width() - timeWidth - 8 - 15);
    painter.drawText(QPointF(15, baseline), metrics.elidedText(m_slice.name, Qt::ElideRight, room));
}

Dot *tokenDot(ColorToken color, int size, QWidget *parent)
{
    // The token is captured by value, because the dot calls this function long after tokenDot has
    // returned.
    return new Dot(size, [color](const QWidget *where) { return color.in(where); }, parent);
}
