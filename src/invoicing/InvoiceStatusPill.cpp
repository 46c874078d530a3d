/*
 * Draws a short text centred on a capsule washed in the text's own colour. set() stores text and
 * tint and asks for a new layout and a repaint; sizeHint() and paintEvent() then work from the
 * same font and padding, so the measured size fits what is drawn.
 */
#include "invoicing/InvoiceStatusPill.h"

#include "invoicing/InvoicesTexts.h"
#include "style/BrandColor.h"

#include <QPainter>

QColor InvoiceStatusPill::tint(InvoiceStanding standing)
{
    switch (standing) {
    case InvoiceStanding::paid: return BrandColor::green();
    case InvoiceStanding::overdue: return BrandColor::red();
    case InvoiceStanding::unpaid: break;
    }
    return BrandColor::amber();
}

InvoiceStatusPill::InvoiceStatusPill(const QFont &font, QMargins padding, QWidget *parent)
    : QWidget(parent), m_font(font), m_padding(padding)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void InvoiceStatusPill::set(const QString &text, const QColor &tint)
{
    m_text = text;
    m_tint = tint;
    setAccessibleName(text);
    // The size policy is fixed, so the layout takes sizeHint() as the exact size. Without this
    // call a longer text would be drawn into the old width.
    updateGeometry();
    update();
}

QSize InvoiceStatusPill::sizeHint() const
{
    const QFontMetrics metrics(m_font);
    return QSize(metrics.horizontalAdvance(m_text) + m_padding.left() + m_padding.right(),
                 metrics.height() + m_padding.top() + m_padding.bottom());
}

void InvoiceStatusPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_tint;
    fill.setAlphaF(0.18f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const QRectF capsule = QRectF(rect());
    // Half the height as radius gives fully round ends: a 20 px tall pill gets a radius of 10.
    p.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    p.setPen(m_tint);
    p.setFont(m_font);
    p.drawText(rect().marginsRemoved(m_padding), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
