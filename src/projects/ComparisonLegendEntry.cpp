/*
 * Draws one legend item at a fixed size measured from its name, so the strip that holds it can add
 * up the widths and scroll.
 */
#include "projects/ComparisonLegendEntry.h"

#include "kit/AccessibleRole.h"
#include "models/ComparisonChartModel.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QFont legendFont() { return BrandFont::system(10); }

} // namespace

ComparisonLegendEntry::ComparisonLegendEntry(const QString &app, const AppColorFn &color, QWidget *parent)
    : QWidget(parent), m_app(app), m_color(color)
{
    AccessibleRole::set(this, QAccessible::ListItem);
    setAccessibleName(app);
    // Swatch 8, gap 4, the name and 1 to spare: a name 50 wide gives 63, of which the text gets 51
    // from x = 12.
    setFixedSize(8 + 4 + QFontMetrics(legendFont()).horizontalAdvance(app) + 1,
                 int(ComparisonChartMetrics::kLegendHeight));
}

void ComparisonLegendEntry::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath swatch;
    swatch.addRoundedRect(QRectF(0, (height() - 8) / 2.0, 8, 8), 2, 2);
    // The colour is asked for at each paint; without a colour function the swatch takes the hint
    // colour.
    p.fillPath(swatch, m_color ? m_color(m_app, this) : BrandColor::hint().in(this));
    p.setFont(legendFont());
    p.setPen(BrandColor::muted().in(this));
    p.drawText(QRect(12, 0, width() - 12, height()), Qt::AlignLeft | Qt::AlignVCenter, m_app);
}
