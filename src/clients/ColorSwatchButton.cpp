/*
 * Draws a palette colour as a round, checkable button whose checked state and keyboard focus
 * decide the ring around it.
 */
#include "clients/ColorSwatchButton.h"

#include "kit/AccessibleRole.h"
#include "kit/FocusRing.h"
#include "style/BrandColor.h"

#include <QPainter>

ColorSwatchButton::ColorSwatchButton(const QColor &color, const QString &name, QWidget *parent)
    : QAbstractButton(parent), m_color(color)
{
    AccessibleRole::set(this, QAccessible::RadioButton);
    setFixedSize(32, 32);
    setToolTip(name);
    setAccessibleName(name);
    // Without this setChecked() has no effect, so setSelected() could never mark the swatch.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(centre, 13, 13);
    if (isChecked() || FocusRing::shows(this)) {
        QColor ring = BrandColor::text().in(this);
        if (!isChecked())
            ring.setAlphaF(0.35f); // keyboard focus on an unchosen colour
        p.setPen(QPen(ring, 2));
        p.setBrush(Qt::NoBrush);
        // A 2 px pen at radius 15 covers 14 to 16: a 1 px gap around the disc, ending at the
        // widget's edge.
        p.drawEllipse(centre, 15, 15);
    }
}
