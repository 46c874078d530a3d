#include "projects/ElidedLabel.h"

#include <QPainter>

ElidedLabel::ElidedLabel(const QString &text, const QFont &font, Ink ink, QWidget *parent)
    : QWidget(parent), m_ink(ink)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(text);
}

void ElidedLabel::setText(const QString &text)
{
    if (text == m_text && !accessibleName().isEmpty())
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ElidedLabel::setInk(Ink ink)
{
    m_ink = ink;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void ElidedLabel::setWordWrap(bool wrap)
{
    m_wrap = wrap;
    QSizePolicy policy(QSizePolicy::Preferred, wrap ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(wrap);
    setSizePolicy(policy);
    updateGeometry();
}

int ElidedLabel::heightForWidth(int width) const
{
    if (!m_wrap)
        return -1;
    return QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(width, 1), 100000), int(m_alignment) | Qt::TextWordWrap,
                                             m_text).height();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_text) + 1, fm.height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    if (m_wrap)
        return {fm.horizontalAdvance(QStringLiteral("Wm…")), fm.height()};
    return {std::min(sizeHint().width(), fm.horizontalAdvance(QStringLiteral("Wm…"))), fm.height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(m_ink.in(this));
    if (m_wrap) {
        p.drawText(rect(), int(m_alignment) | Qt::TextWordWrap, m_text);
        return;
    }
    const QString shown = QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, width());
    p.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, shown);
}
