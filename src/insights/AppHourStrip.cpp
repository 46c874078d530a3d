/*
 * Paints one application's day as a line of text above 24 bars. Each hour is divided by the
 * strip's own peak, and that ratio sets both the height and the opacity of its bar, so bars of two
 * strips can't be compared. The size hints and the painting share textHeight, which keeps the
 * reserved height and the drawn one equal.
 */
#include "insights/AppHourStrip.h"

#include "insights/InsightsTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
constexpr int kSpacing = 4;
constexpr int kBarSpacing = 2;

double peakValue(const HourValues &perHour)
{
    // The floor keeps the divisions below defined: a day of zeros gives ratio 0 everywhere, hence
    // minimum bars at opacity 0.2.
    return std::max(*std::max_element(perHour.cbegin(), perHour.cend()), 0.0001);
}
}

AppHourStrip::AppHourStrip(const AppHours &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(app.nle);
    setAccessibleDescription(InsightsTexts::stripCaption(app.perHour));
}

int AppHourStrip::textHeight() const
{
    return std::max(QFontMetrics(BrandFont::bodyBold()).height(), QFontMetrics(BrandFont::small()).height());
}

QSize AppHourStrip::sizeHint() const
{
    return {400, textHeight() + kSpacing + kBarsHeight};
}

QSize AppHourStrip::minimumSizeHint() const
{
    return {200, sizeHint().height()};
}

QRectF AppHourStrip::barRect(const HourValues &perHour, int hour, qreal barsWidth)
{
    // 24 bars leave 23 gaps: at 406 pixels each bar is (406 - 46) / 24 = 15 wide, and hour 1
    // starts at 17.
    const qreal width = (barsWidth - 23 * kBarSpacing) / 24.0;
    // Half the peak gives a height of 14 with its top at 7; an empty hour gets 4, with its top at
    // 12.
    const qreal height = std::max<qreal>(kMinBar, perHour[size_t(hour)] / peakValue(perHour) * kBarsHeight);
    // Bars of different heights share one centre line.
    return {hour * (width + kBarSpacing), (kBarsHeight - height) / 2.0, width, height};
}

qreal AppHourStrip::barOpacity(const HourValues &perHour, int hour)
{
    return perHour[size_t(hour)] / peakValue(perHour) * 0.8 + 0.2;
}

void AppHourStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int line = textHeight();
    const QString caption = InsightsTexts::stripCaption(m_app.perHour);
    const QFontMetrics captionMetrics(BrandFont::small());
    const int captionWidth = captionMetrics.horizontalAdvance(caption) + 1;

    p.setFont(BrandFont::small());
    p.setPen(BrandColor::muted().in(this));
    p.drawText(QRect(width() - captionWidth, 0, captionWidth, line), Qt::AlignRight | Qt::AlignVCenter, caption);

    p.setFont(BrandFont::bodyBold());
    p.setPen(BrandColor::text().in(this));
    // The name gets what the caption and a 12-pixel gap leave, and zero rather than a negative
    // width on a narrow strip.
    const int nameWidth = std::max(0, width() - captionWidth - 12);
    p.drawText(QRect(0, 0, nameWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(BrandFont::bodyBold()).elidedText(m_app.nle, Qt::ElideRight, nameWidth));

    // barRect counts from the top of the bar area, so the origin moves below the text first.
    p.translate(0, line + kSpacing);
    for (int hour = 0; hour < 24; ++hour) {
        QColor fill = BrandColor::amber();
        fill.setAlphaF(barOpacity(m_app.perHour, hour));
        QPainterPath path;
        path.addRoundedRect(barRect(m_app.perHour, hour, width()), 2, 2);
        p.fillPath(path, fill);
    }
}
