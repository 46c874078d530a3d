/*
 * Paints a two-state button as a track and knob and presents it to accessibility as a check box.
 * QAbstractButton holds the state, flips it on a click or Space and asks for the repaint;
 * paintEvent() only reads it.
 */
#include "kit/ToggleSwitch.h"

#include "kit/AccessibleRole.h"
#include "kit/FocusRing.h"
#include "style/BrandColor.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kWidth = 36;
constexpr int kHeight = 20;
constexpr int kInset = 2;
}

ToggleSwitch::ToggleSwitch(const QString &accessibleName, QWidget *parent)
    : QAbstractButton(parent)
{
    AccessibleRole::set(this, QAccessible::CheckBox);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    return {kWidth + 4, kHeight + 4}; // room for the focus ring
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The track starts 2 in from the left, half of the 4 extra pixels in the size hint, and is
    // centred in height only.
    const QRectF track(2, (height() - kHeight) / 2.0, kWidth, kHeight);
    const qreal radius = kHeight / 2.0;
    QColor fill = isChecked() ? BrandColor::amber() : BrandColor::border().in(this);
    if (!isEnabled())
        fill.setAlphaF(0.45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    const qreal knob = kHeight - 2 * kInset;
    // With the track from 2 to 38 and a knob of 16, the knob starts at 20 when on and at 4 when
    // off.
    const qreal x = isChecked() ? track.right() - kInset - knob : track.left() + kInset;
    QColor knobColor(Qt::white);
    if (!isEnabled())
        knobColor.setAlphaF(0.7);
    painter.setBrush(knobColor);
    painter.drawEllipse(QRectF(x, track.top() + kInset, knob, knob));

    if (FocusRing::shows(this)) {
        QColor ring = BrandColor::amber();
        ring.setAlphaF(0.6);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ring, 1.5));
        // The radius grows by the same 1.5 as the rectangle, which keeps the ring parallel to the
        // track's round ends.
        painter.drawRoundedRect(track.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
    }
}
