/*
 * Draws a text wrapped at word boundaries and tells layouts how tall it gets at a given width.
 * Measuring and painting use the same font, alignment and wrap flags, so the two must change
 * together or lines get cut off.
 */
#include "projects/WrappedLabel.h"

#include <QPainter>

WrappedLabel::WrappedLabel(const QString &text, const QFont &font, Ink ink, QWidget *parent)
    : QWidget(parent), m_ink(ink)
{
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setText(text);
}

void WrappedLabel::setText(const QString &text)
{
    // The first call, from the constructor, gets past this test even with an empty text, since no
    // accessible name is set yet.
    if (text == m_text && !accessibleName().isEmpty())
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void WrappedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

int WrappedLabel::heightForWidth(int width) const
{
    // Layouts ask at the width of the cell, which a capped label never takes: the
    // empty board's sentence lost its second line that way.
    const int room = std::max(std::min(width, maximumWidth()), 1);
    // The box is 100000 high so that the width alone decides the wrapping.
    return QFontMetrics(font())
        .boundingRect(QRect(0, 0, room, 100000), int(m_alignment) | Qt::TextWordWrap, m_text)
        .height();
}

QSize WrappedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_text) + 1, fm.height()};
}

QSize WrappedLabel::minimumSizeHint() const
{
    return {QFontMetrics(font()).horizontalAdvance(QStringLiteral("Wm…")), QFontMetrics(font()).height()};
}

void WrappedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_ink.in(this));
    p.drawText(rect(), int(m_alignment) | Qt::TextWordWrap, m_text);
}
