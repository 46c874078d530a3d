/*
 * Paints a split as coloured cells with a handle on each inner boundary, and turns a mouse drag
 * into new piece lengths. A press on a handle records the lengths, each move feeds the distance
 * from the press through applyDrag(), and lengthsDragged() goes out when a length has changed;
 * release or hiding ends the drag. Painting, hit testing and the accessible grips share
 * boundaryX() and pxPerSecond(), so they agree on where a divider is. The recorded lengths and the
 * dragged divider are set and cleared together, and an empty record means no drag.
 */
#include "sessions/SegmentBar.h"

#include "data/DurationText.h"
#include "sessions/SegmentBarAccessible.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

namespace {
constexpr qreal kRadius = 8;
constexpr qreal kHandleWidth = 4;
constexpr qreal kHandleHoverWidth = 6;
constexpr qreal kHandleHeight = 38;
constexpr qreal kHitGrowth = 10;

const QList<QColor> &segmentColors()
{
    static const QList<QColor> colors{BrandColor::amber(),  BrandColor::green(), BrandColor::blue(),
                                      BrandColor::purple(), BrandColor::teal(),  BrandColor::red()};
    return colors;
}
}

SegmentBar::SegmentBar(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without tracking, moves would arrive only with a button down and no handle could light up
    // under the pointer.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Segments"));
    SegmentBarAccessible::install();
}

QList<qint64> SegmentBar::applyDrag(const QList<qint64> &recorded, int divider, qreal translation, qreal pxPerSec,
                                    qint64 minSeconds, qint64 snapSeconds)
{
    // The last piece has no divider to its right. Writing the scale test as a negation also turns
    // away NaN, and a snap below 1 would divide by zero.
    if (divider < 0 || divider + 1 >= recorded.size() || !(pxPerSec > 0) || snapSeconds < 1)
        return recorded;
    // Far past any length: the limits below decide, without overflowing on the way.
    const double raw = std::round(double(translation) / double(pxPerSec));
    // Converting a double outside the range of qint64 is undefined, so the value is clamped first;
    // an infinite or NaN distance counts as no movement.
    const qint64 moved = std::isfinite(raw) ? qint64(std::clamp(raw, -1e15, 1e15)) : 0;
    // Integer division cuts toward zero, so both directions need a full step: with a snap of 60,
    // 119 gives 60 and -119 gives -60.
    const qint64 snapped = (moved / snapSeconds) * snapSeconds;
    const qint64 left = recorded.at(divider);
    const qint64 right = recorded.at(divider + 1);
    // The first limit keeps the right piece at the minimum, the second the left. With lengths 300
    // and 600, a minimum of 60 and a pull of 900, the move is cut to 540, giving 840 and 60. What
    // one piece gains the other loses, so the sum stays the same.
    const qint64 applied = std::max(std::min(snapped, right - minSeconds), minSeconds - left);
    QList<qint64> lengths = recorded;
    lengths[divider] = left + applied;
    lengths[divider + 1] = right - applied;
    return lengths;
}

QString SegmentBar::label(const split::Segment &segment, int index)
{
    const QString name = segment.name.trimmed();
    if (!name.isEmpty())
        return name;
    return index == 0 ? QStringLiteral("(source)") : QStringLiteral("Segment %1").arg(index + 1);
}

void SegmentBar::setSegments(const QList<split::Segment> &segments, qint64 totalSeconds)
{
    const bool handlesChanged = segments.size() != m_segments.size();
    m_segments = segments;
    m_total = totalSeconds;
    // Handle k needs piece k + 1: a hovered handle 2 survives only while there are at least four
    // pieces.
    if (handlesChanged && m_hovered && *m_hovered + 1 >= m_segments.size())
        setHovered(std::nullopt);
    update();
    // Only a new number of pieces adds or removes grips; the grips read changed lengths and names
    // from the bar when asked.
    if (handlesChanged && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

qreal SegmentBar::pxPerSecond() const
{
    // A total of zero or less counts as one second, which avoids dividing by zero. A bar of 600 px
    // for 3600 seconds gives 1/6 px per second.
    return qreal(width()) / qreal(std::max<qint64>(m_total, 1));
}

qreal SegmentBar::boundaryX(int divider) const
{
    qint64 sum = 0;
    // Negative lengths count as zero, just as in paintCells(), or the handles would drift off the
    // cell edges. At 1/6 px per second a first piece of 1200 seconds puts boundary 0 at x = 200.
    for (int i = 0; i <= divider && i < m_segments.size(); ++i)
        sum += std::max<qint64>(0, m_segments.at(i).seconds);
    return qreal(sum) * pxPerSecond();
}

std::optional<int> SegmentBar::handleAt(const QPointF &pos) const
{
    // At the fixed height of 56 the grown area runs from -1 to 57, so the whole height of the bar
    // takes the press.
    const qreal top = (height() - kHandleHeight) / 2 - kHitGrowth;
    const qreal bottom = (height() + kHandleHeight) / 2 + kHitGrowth;
    if (pos.y() < top || pos.y() > bottom)
        return std::nullopt;
    std::optional<int> nearest;
    qreal best = 0;
    for (int k = 0; k + 1 < m_segments.size(); ++k) {
        const qreal distance = std::abs(pos.x() - boundaryX(k));
        // A handle reaches 3 + 10 = 13 px to either side. Where two areas overlap the nearer wins,
        // and a tie keeps the left one because the comparison is strict.
        if (distance <= kHandleHoverWidth / 2 + kHitGrowth && (!nearest || distance < best)) {
            nearest = k;
            best = distance;
        }
    }
    return nearest;
}

QSize SegmentBar::sizeHint() const
{
    return QSize(400, kHeight);
}

QSize SegmentBar::minimumSizeHint() const
{
    return QSize(0, kHeight);
}

void SegmentBar::setHovered(std::optional<int> handle)
{
    if (handle == m_hovered)
        return;
    m_hovered = handle;
    if (handle)
        setCursor(Qt::SizeHorCursor);
    else if (!m_dragDivider)
        unsetCursor();
    update();
}

void SegmentBar::mousePressEvent(QMouseEvent *event)
{
    const std::optional<int> handle = event->button() == Qt::LeftButton ? handleAt(event->position()) : std::nullopt;
    if (!handle) {
        QWidget::mousePressEvent(event);
        return;
    }
    QList<qint64> lengths;
    for (const split::Segment &segment : m_segments)
        lengths << segment.seconds;
    m_dragStart = lengths;
    m_dragDivider = handle;
    m_pressX = event->position().x();
    event->accept();
}

void SegmentBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragStart) {
        setHovered(handleAt(event->position()));
        return;
    }
    const QList<qint64> lengths =
        applyDrag(*m_dragStart, *m_dragDivider, event->position().x() - m_pressX, pxPerSecond());
    // Moves within one snap step change nothing and emit nothing. The new lengths are stored
    // before the signal, so a listener that reads segments() already gets them.
    bool moved = false;
    for (int i = 0; i < m_segments.size() && i < lengths.size(); ++i) {
        if (m_segments.at(i).seconds != lengths.at(i)) {
            m_segments[i].seconds = lengths.at(i);
            moved = true;
        }
    }
    if (moved) {
        update();
        Q_EMIT lengthsDragged(lengths);
    }
}

void SegmentBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragStart && event->button() == Qt::LeftButton) {
        // The drag must end first, because setHovered() keeps the cursor while a divider is held.
        endDrag();
        setHovered(handleAt(event->position()));
        // setHovered() returns early if no handle was hovered before either, so the cursor is put
        // back here.
        if (!m_hovered)
            unsetCursor();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SegmentBar::endDrag()
{
    m_dragStart.reset();
    m_dragDivider.reset();
}

void SegmentBar::leaveEvent(QEvent *event)
{
    // A drag may leave the bar, and its handle stays lit until the button is released.
    if (!m_dragStart)
        setHovered(std::nullopt);
    QWidget::leaveEvent(event);
}

void SegmentBar::hideEvent(QHideEvent *event)
{
    // A hidden bar may never see the release, so the drag is dropped here and the next show starts
    // without one.
    endDrag();
    m_hovered.reset();
    unsetCursor();
    QWidget::hideEvent(event);
}

bool SegmentBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (handleAt(help->pos()))
            QToolTip::showText(help->globalPos(), QStringLiteral("Drag to resize"), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void SegmentBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Handles go over the cells they separate, and the outline last so that no fill covers it.
    paintCells(p);
    for (int k = 0; k + 1 < m_segments.size(); ++k)
        paintHandle(p, k);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), kRadius, kRadius);
    p.strokePath(outline, QPen(BrandColor::border().in(this), 0.5));
}

void SegmentBar::paintCells(QPainter &p) const
{
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.save();
    // The clip rounds the corners of the outer cells; restore() lifts it again before the handles
    // are painted.
    p.setClipPath(clip);
    const qreal scale = pxPerSecond();
    QColor ink = BrandColor::text().in(this);
    QColor faint = ink;
    faint.setAlphaF(0.85);
    QFont name = BrandFont::small();
    name.setWeight(QFont::DemiBold);
    const QFont duration = BrandFont::system(9);
    const QFontMetricsF nameMetrics(name);
    const QFontMetricsF durationMetrics(duration);
    const qreal lineGap = 1;
    const qreal blockHeight = nameMetrics.height() + lineGap + durationMetrics.height();
    qreal x = 0;
    for (int i = 0; i < m_segments.size(); ++i) {
        // A piece of no length (only in a session under a minute) takes no room.
        const qreal w = std::max<qint64>(0, m_segments.at(i).seconds) * scale;
        const QRectF cell(x, 0, w, height());
        x += w;
        if (w <= 0)
            continue;
        // Colours repeat after six pieces, so the seventh has the colour of the first.
        QColor fill = segmentColors().at(i % segmentColors().size());
        fill.setAlphaF(0.6);
        p.fillRect(cell, fill);
        // With 6 px off each side, a cell of 12 px or less shows its colour without any text.
        const QRectF text = cell.adjusted(6, 0, -6, 0);
        if (text.width() <= 0)
            continue;
        const qreal top = (height() - blockHeight) / 2;
        p.setFont(name);
        p.setPen(ink);
        p.drawText(QRectF(text.left(), top, text.width(), nameMetrics.height()), Qt::AlignCenter,
                   nameMetrics.elidedText(label(m_segments.at(i), i), Qt::ElideRight, text.width()));
        p.setFont(duration);
        p.setPen(faint);
        p.drawText(QRectF(text.left(), top + nameMetrics.height() + lineGap, text.width(), durationMetrics.height()),
                   Qt::AlignCenter,
                   durationMetrics.elidedText(formatHM(m_segments.at(i).seconds), Qt::ElideRight, text.width()));
    }
    p.restore();
}

void SegmentBar::paintHandle(QPainter &p, int divider) const
{
    // An empty optional never equals an index, so with neither hover nor drag all handles are
    // drawn narrow.
    const bool hovering = m_hovered == divider || m_dragDivider == divider;
    const qreal w = hovering ? kHandleHoverWidth : kHandleWidth;
    const QRectF grip(boundaryX(divider) - w / 2, (height() - kHandleHeight) / 2, w, kHandleHeight);
    QPainterPath shadow;
    shadow.addRoundedRect(grip.translated(0, 1), 2, 2);
    p.fillPath(shadow, QColor(0, 0, 0, 64));
    QPainterPath shape;
    shape.addRoundedRect(grip, 2, 2);
    p.fillPath(shape, BrandColor::text().in(this));
    p.strokePath(shape, QPen(BrandColor::panel().in(this), 0.5));
}
