/*
 * Paints the aggregate's buckets as stacked areas with blurred, glowing ridges, or as one stacked
 * bar when there is a single bucket. Each paint takes the largest value first and passes it to the
 * grid and the shapes, so they share one scale. The blurred glow is the one result kept between
 * paints; new figures, size, pixel ratio or appearance cause it to be made again. Left clicks are
 * mapped back to a bucket and sent out as bucketClicked.
 */
#include "dashboard/LuminousPlot.h"

#include "dashboard/LuminousTexts.h"
#include "kit/BlurredImage.h"
#include "style/AppAppearance.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace LuminousTexts;

namespace {
constexpr int kGlowRadius = 4;

QColor withAlpha(QColor color, qreal alpha)
{
    // Scales the colour's own alpha instead of replacing it: 0.5 with a factor of 0.32 becomes
    // 0.16.
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}
}

LuminousPlot::LuminousPlot(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(int(kHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void LuminousPlot::setAggregate(const TimeAggregate &aggregate)
{
    // Equal figures keep the cached glow, so a refresh that changes nothing costs neither a blur
    // nor a repaint.
    if (aggregate == m_aggregate)
        return;
    m_aggregate = aggregate;
    m_glowValid = false;
    update();
}

std::optional<int> LuminousPlot::bucketAt(const QPointF &pos) const
{
    const int n = int(m_aggregate.buckets.size());
    if (pos.y() < kTop || pos.y() > kHeight - kBottom)
        return std::nullopt;
    for (int i = 0; i < n; ++i) {
        const auto [from, to] = target(i, n, width());
        // The right edge is excluded, so a point on an edge shared by two targets belongs to the
        // right-hand one.
        if (pos.x() >= from && pos.x() < to)
            return i;
    }
    return std::nullopt;
}

void LuminousPlot::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const std::optional<int> bucket = bucketAt(event->position()))
        Q_EMIT bucketClicked(*bucket);
}

void LuminousPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qint64 top = maxVal(m_aggregate.buckets);
    paintGrid(painter, top);
    // One bucket gives a single point, from which no line or area can be drawn, hence the bar. No
    // buckets at all takes the other branch, where there are then no points to draw.
    if (m_aggregate.buckets.size() == 1)
        paintSingleBar(painter, top);
    else
        paintAreas(painter, top);
    paintLabels(painter);
}

void LuminousPlot::paintGrid(QPainter &painter, qint64 maxVal) const
{
    painter.setFont(BrandFont::system(10));
    for (const double fraction : {0.0, 0.5, 1.0}) {
        // Cut to a whole number before the line is placed, so line and label show the same value:
        // a top of 7201 gives 0, 3600 and 7201.
        const qint64 s = qint64(fraction * double(maxVal));
        const double yy = LuminousTexts::y(double(s), maxVal);
        painter.setPen(QPen(BrandColor::border().in(this), 0.5, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(kLeft, yy), QPointF(width() - kRight, yy));
        painter.setPen(BrandColor::muted().in(this));
        painter.drawText(QRectF(0, yy - 10, 52, 20), Qt::AlignCenter, gridLabel(s));
    }
}

// One polyline for each series, in stackedSeries() order. Callers index both lists with the same
// i, so no series may be skipped here, even an empty one.
QList<QPolygonF> LuminousPlot::ridges(qint64 maxVal) const
{
    QList<QPolygonF> out;
    const int n = int(m_aggregate.buckets.size());
    for (const Series &series : stackedSeries(m_aggregate)) {
        QPolygonF ridge;
        for (int j = 0; j < series.upper.size(); ++j)
            ridge << QPointF(LuminousTexts::x(j, n, width()), LuminousTexts::y(double(series.upper[j]), maxVal));
        out << ridge;
    }
    return out;
}

void LuminousPlot::buildGlow(qint64 maxVal, Appearance appearance)
{
    ++m_glowBuilds;
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels to stay sharp on dense screens: 400 px of width at a ratio of 2 makes
    // 800. Setting the ratio lets the painter below keep using the widget's coordinates.
    m_glow = QImage((size() * dpr), QImage::Format_ARGB32_Premultiplied);
    m_glow.setDevicePixelRatio(dpr);
    m_glow.fill(Qt::transparent);
    {
        // This painter lives in its own block so that it has finished with the image before the
        // blur reads and replaces it.
        QPainter glow(&m_glow);
        glow.setRenderHint(QPainter::Antialiasing);
        const QList<QPolygonF> lines = ridges(maxVal);
        const QList<Series> series = stackedSeries(m_aggregate);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            glow.setPen(QPen(withAlpha(series[i].color.resolved(appearance), 0.85), 2));
            glow.drawPolyline(lines[i]);
        }
    }
    // The radius is in widget pixels and grows with the ratio: 4 becomes 8 at a ratio of 2.
    m_glow = BlurredImage::blurred(m_glow, int(std::lround(kGlowRadius * dpr)));
    // Set on the blurred result as well, since paintAreas() relies on the ratio to draw it at the
    // widget's size.
    m_glow.setDevicePixelRatio(dpr);
    m_glowValid = true;
    m_glowAppearance = appearance;
}

void LuminousPlot::paintAreas(QPainter &painter, qint64 maxVal)
{
    const QList<Series> series = stackedSeries(m_aggregate);
    const int n = int(m_aggregate.buckets.size());
    const Appearance appearance = AppAppearance::at(this);
    // The size is worked out just as in buildGlow(), with the same rounding, so a fractional ratio
    // does not cause a new blur at every paint.
    if (!m_glowValid || m_glowAppearance != appearance || m_glow.size() != size() * devicePixelRatioF())
        buildGlow(maxVal, appearance);
    const QList<QPolygonF> lines = ridges(maxVal);
    for (qsizetype i = 0; i < series.size(); ++i) {
        if (series[i].upper.isEmpty())
            continue;
        QPolygonF area = lines[i];
        // The lower edge is added from right to left so the outline closes without crossing
        // itself: with three buckets, upper 0, 1, 2 and then lower 2, 1, 0.
        for (qsizetype j = series[i].lower.size() - 1; j >= 0; --j)
            area << QPointF(LuminousTexts::x(int(j), n, width()), LuminousTexts::y(double(series[i].lower[j]), maxVal));
        const QColor color = series[i].color.in(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(color, 0.32));
        painter.drawPolygon(area, Qt::WindingFill);
    }
    // The glow lies over all the fills, and the sharp ridges come in a second loop so that no fill
    // or glow covers them.
    painter.drawImage(QPointF(0, 0), m_glow);
    for (qsizetype i = 0; i < series.size(); ++i) {
        QPen ridge(series[i].color.in(this), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        ridge.setMiterLimit(10);
        painter.setPen(ridge);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(lines[i]);
    }
}

void LuminousPlot::paintSingleBar(QPainter &painter, qint64 maxVal) const
{
    const auto [barWidth, centre] = singleBar(width());
    painter.setPen(Qt::NoPen);
    for (const Segment &segment : singleBucketSegments(m_aggregate)) {
        // The height is the segment's share of the plot's inner height: from 1800 to 3600 with a
        // top of 3600 is half of it. A segment whose ends are reversed gets no height.
        const double h = std::max(0.0, (kHeight - kTop - kBottom) * double(segment.hi - segment.lo) / double(maxVal));
        const double mid = (LuminousTexts::y(double(segment.lo), maxVal) + LuminousTexts::y(double(segment.hi), maxVal)) / 2;
        painter.setBrush(withAlpha(segment.color.in(this), 0.8));
        painter.drawRoundedRect(QRectF(centre - barWidth / 2, mid - h / 2, barWidth, h), 2, 2);
    }
}

void LuminousPlot::paintLabels(QPainter &painter) const
{
    const int n = int(m_aggregate.buckets.size());
    painter.setFont(BrandFont::system(10));
    painter.setPen(BrandColor::muted().in(this));
    for (int i = 0; i < n; ++i) {
        if (!labelShown(i, n))
            continue;
        const double xx = LuminousTexts::x(i, n, width());
        // An 80 by 20 box centred on the bucket's x and 13 px above the bottom edge, so the label
        // sits under its point whatever its length.
        painter.drawText(QRectF(xx - 40, kHeight - 13 - 10, 80, 20), Qt::AlignCenter, m_aggregate.buckets[i].label);
    }
}
