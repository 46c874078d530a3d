/*
 * Draws a slice of pie and lets a widget be dragged as one. PiSliceDragSource filters its widget's
 * mouse events, and a left press followed by enough movement starts a drag carrying PiSliceDrop
 * data, with preview() as the picture under the pointer.
 */
#include "dashboard/PiSlice.h"

#include "kit/BlurredImage.h"
#include "models/PiSliceDrop.h"
#include "style/BrandColor.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace PiSlice {

QPainterPath wedge(const QRectF &rect)
{
    const QPointF c = rect.center();
    // In the 64 px preview box this gives 32 - 2 = 30, leaving a margin for the outline.
    const qreal r = std::min(rect.width(), rect.height()) / 2 - 2;
    QPainterPath path(c);
    // Qt counts angles counter-clockwise with y up; in a y-down frame 20° to 90°
    // turning toward the bottom is -20° sweeping -70°.
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), -20, -70);
    path.closeSubpath();
    return path;
}

QPixmap preview(qreal devicePixelRatio)
{
    constexpr int kSide = 64;
    const QRectF box(0, 0, kSide, kSide);
    QImage shadow(QSize(kSide, kSide) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(devicePixelRatio);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(wedge(box).translated(0, 2), QColor(0, 0, 0, 46));
    }
    // The blur works on device pixels, so 3 logical pixels become 6 at a ratio of 2.
    shadow = BlurredImage::blurred(shadow, int(std::lround(3 * devicePixelRatio)));
    // Set again on the blurred result, so it is drawn at 64 logical pixels whatever ratio it came
    // back with.
    shadow.setDevicePixelRatio(devicePixelRatio);

    QPixmap out(QSize(kSide, kSide) * devicePixelRatio);
    out.setDevicePixelRatio(devicePixelRatio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(QPointF(0, 0), shadow);
    p.setPen(QPen(BrandColor::amberHover(), 0.8));
    p.setBrush(BrandColor::amber());
    p.drawPath(wedge(box));
    return out;
}

} // namespace PiSlice

PiSliceDragSource::PiSliceDragSource(QWidget *source) : QObject(source), m_source(source)
{
    source->installEventFilter(this);
}

void PiSliceDragSource::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Forgets a press made before the switch, so it cannot turn into a drag afterwards.
    m_pressed = false;
    m_source->setCursor(enabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

bool PiSliceDragSource::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_source || !m_enabled)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        m_pressed = press->button() == Qt::LeftButton;
        m_pressAt = press->position().toPoint();
    } else if (event->type() == QEvent::MouseMove && m_pressed) {
        auto *move = static_cast<QMouseEvent *>(event);
        // Short movements are left to the widget, so a slightly shaky click remains a click.
        if ((move->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        // Cleared before exec(), which blocks until the drag ends; the release may never reach
        // this filter, and the next move would start a second drag.
        m_pressed = false;
        auto *drag = new QDrag(m_source);
        drag->setMimeData(PiSliceDrop().toMimeData());
        drag->setPixmap(PiSlice::preview(m_source->devicePixelRatioF()));
        // The middle of the 64 px preview.
        drag->setHotSpot(QPoint(32, 32));
        drag->exec(Qt::CopyAction);
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = false;
    }
    return false;
}
