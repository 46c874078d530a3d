/*
 * Paints rounded surfaces and focus rings, saving and restoring the painter so the caller's pen
 * and brush come back unchanged. Strokes are inset by half their width because a pen is centred on
 * its path.
 */
#include "kit/PanelSurface.h"

#include "kit/FocusRing.h"
#include "style/BrandColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace PanelSurface {

void paint(QPainter &painter, const QRectF &rect, qreal radius, const QWidget *where)
{
    paint(painter, rect, radius, where, BrandColor::panel());
}

void paint(QPainter &painter, const QRectF &rect, qreal radius, const QWidget *where, const AdaptiveColor &fill)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill.in(where));
    painter.drawRoundedRect(rect, radius, radius);
    // A 0.5 px line inset by 0.25 ends exactly at the fill's edge; the radius shrinks by as much
    // to keep the corners parallel.
    const QRectF inner = rect.adjusted(0.25, 0.25, -0.25, -0.25);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(BrandColor::border().in(where), 0.5));
    painter.drawRoundedRect(inner, radius - 0.25, radius - 0.25);
    painter.restore();
}

void focusRing(QPainter &painter, const QWidget *widget, qreal radius, const QColor &color)
{
    if (!FocusRing::shows(widget))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.5));
    painter.setBrush(Qt::NoBrush);
    // The 1.5 px ring covers the outermost 1.5 px of the widget and is not clipped.
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    painter.restore();
}

} // namespace PanelSurface
