/*
 * Paints the inspector's small charts: a color swatch, a progress bar, a row of day bars and a
 * strip of app shares with its legend. The setters store the data and ask for a repaint, and the
 * geometry is worked out from the current width when it is needed, so a resize calls for no extra
 * step. For the day bars, painting, hit testing and tool tips share barRect(), so a tip belongs to
 * the bar drawn under the pointer.
 */
#include "projects/InspectorCharts.h"

#include "data/DurationText.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int kStripHeight = 12;
constexpr int kLegendTop = kStripHeight + 6;
constexpr int kLegendRow = 14;
constexpr int kLegendSpacing = 3;
constexpr double kDayGap = 3;

void fillRounded(QPainter &p, const QRectF &rect, qreal radius, const QColor &color)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    p.fillPath(path, color);
}
} // namespace

InspectorSwatch::InspectorSwatch(QSize size, qreal radius, QWidget *parent) : QWidget(parent), m_radius(radius)
{
    setFixedSize(size);
}

void InspectorSwatch::setInk(Ink ink)
{
    m_ink = ink;
    update();
}

void InspectorSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fillRounded(p, rect(), m_radius, m_ink.in(this));
}

ProjectionBar::ProjectionBar(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProjectionBar::setState(double fraction, bool over)
{
    if (fraction == m_fraction && over == m_over)
        return;
    m_fraction = fraction;
    m_over = over;
    update();
}

void ProjectionBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = rect();
    fillRounded(p, track, track.height() / 2, BrandColor::panel2().in(this));
    // A fraction of 0.25 on a 200 px track fills 50 px. A fraction above 1 is not limited here;
    // the widget's edge cuts the fill. At 0 or less nothing is drawn over the track.
    const QRectF fill(0, 0, track.width() * m_fraction, track.height());
    if (fill.width() > 0)
        fillRounded(p, fill, track.height() / 2, m_over ? BrandColor::amber() : BrandColor::green());
}

ActivityBars::ActivityBars(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(kRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ActivityBars::setDays(const QList<InspectorDay> &days, qint64 largest)
{
    if (days == m_days && largest == m_largest)
        return;
    m_days = days;
    m_largest = largest;
    update();
}

QRectF ActivityBars::barRect(qsizetype index) const
{
    const qsizetype n = m_days.size();
    if (index < 0 || index >= n || width() <= 0)
        return {};
    // With more days than the row holds at 3 px apart, the gaps give way to the bars.
    double gap = kDayGap;
    // At 100 px, 30 days would leave 100 - 87 = 13 px, less than one each, so the gap becomes 0
    // and a bar 3.33 px wide; 20 days leave 43 px and keep the gap.
    if (double(width()) - gap * double(n - 1) < double(n))
        gap = 0;
    const double column = (double(width()) - gap * double(n - 1)) / double(n);
    const double seconds = double(std::max<qint64>(m_days[index].seconds, 0));
    // Heights scale to the largest day, so half its seconds give half of kTallest. An empty day
    // still gets 2 px, a largest of 0 is raised to 1 to avoid dividing by zero, and a day above
    // the largest is capped in the next line.
    const double height = std::max(2.0, seconds * kTallest / double(std::max<qint64>(m_largest, 1)));
    return {double(index) * (column + gap), 0, column, std::min(height, double(kTallest))};
}

qsizetype ActivityBars::dayAt(QPointF point) const
{
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        const QRectF bar = barRect(i);
        // The right and bottom edges count as outside, so where bars touch, the shared edge
        // belongs to one of them. The space beneath a short bar gives no day.
        if (point.x() >= bar.left() && point.x() < bar.right() && point.y() >= bar.top() && point.y() < bar.bottom())
            return i;
    }
    return -1;
}

QString ActivityBars::toolTipFor(qsizetype index) const
{
    if (index < 0 || index >= m_days.size())
        return {};
    return m_days[index].label + u": "_s + formatHM(m_days[index].seconds);
}

bool ActivityBars::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const qsizetype day = dayAt(help->pos());
        // The bar's rectangle goes along so that the tip disappears when the pointer leaves that
        // bar.
        if (day >= 0)
            QToolTip::showText(help->globalPos(), toolTipFor(day), this, barRect(day).toAlignedRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void ActivityBars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < m_days.size(); ++i)
        fillRounded(p, barRect(i), 2, BrandColor::blue());
}

AppBreakdown::AppBreakdown(AppColorFn appColor, QWidget *parent) : QWidget(parent), m_appColor(std::move(appColor))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AppBreakdown::setShares(const QList<InspectorAppShare> &shares, qint64 trackedSeconds)
{
    if (shares == m_shares && trackedSeconds == m_tracked)
        return;
    m_shares = shares;
    m_tracked = trackedSeconds;
    // m_times runs parallel to m_shares, and paintEvent() reads both by the same index, so the two
    // must be refilled together.
    m_times.clear();
    for (const InspectorAppShare &share : shares)
        m_times.append(formatHM(share.seconds));
    setFixedHeight(sizeHint().height());
    update();
}

QSize AppBreakdown::sizeHint() const
{
    const int rows = int(m_shares.size());
    // Three shares need 18 + 3 * 14 + 2 * 3 = 66 px; with none, the max keeps the spacing from
    // going negative and 18 remain.
    return {300, kLegendTop + rows * kLegendRow + std::max(0, rows - 1) * kLegendSpacing};
}

QSize AppBreakdown::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

QList<QRectF> AppBreakdown::segmentRects() const
{
    QList<QRectF> rects;
    const double w = width();
    const double total = double(std::max<qint64>(m_tracked, 1));
    double x = 0;
    for (const InspectorAppShare &share : m_shares) {
        // With 3600 s tracked and a width of 300 px, a share of 900 s gets 75 px. Tiny shares are
        // raised to 2 px and each step adds a 1 px gap, so the sum can exceed the width.
        const double segment = std::max(2.0, w * double(share.seconds) / total);
        // Segments running past the strip are cut by its clip.
        rects.append(QRectF(x, 0, segment, kStripHeight));
        x += segment + 1;
    }
    return rects;
}

void AppBreakdown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath strip;
    strip.addRoundedRect(QRectF(0, 0, width(), kStripHeight), 3, 3);
    const QList<QRectF> rects = segmentRects();
    p.save();
    p.setClipPath(strip);
    for (qsizetype i = 0; i < rects.size(); ++i)
        p.fillRect(rects[i], m_appColor(m_shares[i].app, this));
    // The clip has to go before the legend is drawn, as it would hide everything below the strip.
    p.restore();

    const QFont font = BrandFont::small();
    p.setFont(font);
    const QColor muted = BrandColor::muted().in(this);
    const QColor hint = BrandColor::hint().in(this);
    for (qsizetype i = 0; i < m_shares.size(); ++i) {
        const int top = kLegendTop + int(i) * (kLegendRow + kLegendSpacing);
        fillRounded(p, QRectF(0, top + (kLegendRow - 8) / 2.0, 8, 8), 2, m_appColor(m_shares[i].app, this));
        const QRect timeBox(0, top, width(), kLegendRow);
        p.setPen(hint);
        p.drawText(timeBox, Qt::AlignRight | Qt::AlignVCenter, m_times[i]);
        const int timeWidth = QFontMetrics(font).horizontalAdvance(m_times[i]);
        // The name gets what the time leaves: of 200 px with a 40 px time, 200 - 14 - 40 - 8 =
        // 138. The max keeps a very narrow widget from giving a negative width.
        const QRect nameBox(14, top, std::max(0, width() - 14 - timeWidth - 8), kLegendRow);
        p.setPen(muted);
        p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font).elidedText(m_shares[i].app, Qt::ElideRight, nameBox.width()));
    }
}
