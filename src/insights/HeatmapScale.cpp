/*
 * Draws the key to the heatmap's colours in one row: a word, six swatches of rising opacity, a
 * word. The size hint and the painting add up the same widths from the same constants, so a change
 * to one needs the same change in the other.
 */
#include "insights/HeatmapScale.h"

#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSwatchWidth = 16;
constexpr int kSwatchHeight = 10;
constexpr int kSwatchSpacing = 2;
constexpr int kSpacing = 8;
const QString less() { return QStringLiteral("Less"); }
const QString more() { return QStringLiteral("More"); }
}

HeatmapScale::HeatmapScale(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HeatmapScale::sizeHint() const
{
    const QFontMetrics m(BrandFont::small());
    // Six swatches have five gaps between them; the wider kSpacing stands once on either side of
    // the row.
    return {m.horizontalAdvance(less()) + m.horizontalAdvance(more()) + 2 * kSpacing + 6 * kSwatchWidth
                + 5 * kSwatchSpacing,
            std::max(m.height(), kSwatchHeight)};
}

void HeatmapScale::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(BrandFont::small());
    p.setPen(BrandColor::muted().in(this));
    const QFontMetrics m(p.font());
    qreal x = 0;
    p.drawText(QRectF(x, 0, m.horizontalAdvance(less()), height()), Qt::AlignVCenter, less());
    x += m.horizontalAdvance(less()) + kSpacing;
    for (int i = 0; i <= 5; ++i) {
        QColor fill = BrandColor::amber();
        // Runs from 0.18 at i = 0 to 1.0 at i = 5, the range HeatmapWidget::opacity() gives to
        // filled cells; the two formulas must stay alike for the key to hold.
        fill.setAlphaF(i / 5.0 * 0.82 + 0.18);
        QPainterPath path;
        path.addRoundedRect(QRectF(x, (height() - kSwatchHeight) / 2.0, kSwatchWidth, kSwatchHeight), 2, 2);
        p.fillPath(path, fill);
        x += kSwatchWidth + kSwatchSpacing;
    }
    // The loop has already added a swatch gap after the last swatch, so it is taken off again.
    x += kSpacing - kSwatchSpacing;
    p.drawText(QRectF(x, 0, m.horizontalAdvance(more()) + 1, height()), Qt::AlignVCenter, more());
}
