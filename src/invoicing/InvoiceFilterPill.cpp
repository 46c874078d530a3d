/*
 * Draws a checkable button by hand as a capsule holding a label and a number. A new count passes
 * through setCount, which renews the spoken name, the layout and the picture together. sizeHint
 * and paintEvent measure with the same fonts and paddings, so a change to one needs the same
 * change in the other.
 */
#include "invoicing/InvoiceFilterPill.h"

#include "kit/AccessibleRole.h"
#include "kit/FocusRing.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPadX = 10;
constexpr int kPadY = 5;
constexpr int kSpacing = 6;
}

InvoiceFilterPill::InvoiceFilterPill(const QString &label, QWidget *parent) : QAbstractButton(parent)
{
    AccessibleRole::set(this, QAccessible::RadioButton);
    setText(label);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // The name is put together from text(), so this has to follow setText. Until a count arrives
    // it ends in 0.
    updateAccessibleName();
}

void InvoiceFilterPill::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    updateAccessibleName();
    // The size policy is fixed, so the layout must be told to ask sizeHint again, or a count
    // growing from 9 to 10 would not get its extra digit's width.
    updateGeometry();
    update();
}

void InvoiceFilterPill::updateAccessibleName()
{
    setAccessibleName(QStringLiteral("%1 %2").arg(text()).arg(m_count));
}

QSize InvoiceFilterPill::sizeHint() const
{
    const QFontMetrics label(BrandFont::bodyBold());
    const QFontMetrics count(BrandFont::caption());
    // A label 40 wide and a count 14 wide give 40 + 6 + 14 = 60, and the padding on both sides
    // makes it 80.
    const int width = label.horizontalAdvance(text()) + kSpacing + count.horizontalAdvance(QString::number(m_count));
    return QSize(width + 2 * kPadX, qMax(label.height(), count.height()) + 2 * kPadY);
}

void InvoiceFilterPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(rect());
    const qreal lineWidth = isChecked() ? 1.0 : 0.5;
    // A pen is centred on its path, so the path moves in by half the line width to keep the stroke
    // inside the widget: 0.5 for the checked line, 0.25 otherwise.
    const QRectF edge = outer.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    QPainterPath capsule;
    capsule.addRoundedRect(edge, edge.height() / 2, edge.height() / 2);

    QColor fill;
    if (isChecked()) {
        fill = BrandColor::amber();
        fill.setAlphaF(0.22f);
    } else {
        // Hover matters in this branch alone; a checked pill looks the same with or without the
        // pointer.
        fill = (m_hovering ? BrandColor::panel2() : BrandColor::panel()).in(this);
        fill.setAlphaF(m_hovering ? 0.7f : 0.6f);
    }
    p.fillPath(capsule, fill);
    p.setPen(QPen(isChecked() ? BrandColor::amber() : BrandColor::border().in(this), lineWidth));
    p.drawPath(capsule);
    if (FocusRing::shows(this)) {
        QColor ring = BrandColor::amber();
        ring.setAlphaF(0.5f);
        p.setPen(QPen(ring, 1.5));
        p.drawPath(capsule);
    }

    const QFontMetrics labelMetrics(BrandFont::bodyBold());
    const QRect content = rect().adjusted(kPadX, 0, -kPadX, 0);
    p.setFont(BrandFont::bodyBold());
    p.setPen(isChecked() ? BrandColor::text().in(this) : BrandColor::muted().in(this));
    p.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    QColor countColor = isChecked() ? BrandColor::text().in(this) : BrandColor::muted().in(this);
    if (isChecked())
        countColor.setAlphaF(0.8f);
    p.setFont(BrandFont::caption());
    p.setPen(countColor);
    // The count starts where the label ends plus the gap, the same sum that sizeHint reserves.
    p.drawText(content.adjusted(labelMetrics.horizontalAdvance(text()) + kSpacing, 0, 0, 0),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::number(m_count));
}

void InvoiceFilterPill::enterEvent(QEnterEvent *event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void InvoiceFilterPill::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}
