#include "kit/BrandText.h"

#include <QPainter>

BrandText::BrandText(const QString &text, const QFont &font, AdaptiveColor ink, QWidget *parent)
    : QLabel(parent)
    , m_ink(std::move(ink))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFont(font);
    setText(text);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps the height-for-width flag that word wrap sets: without it layouts size
    // the text for a narrower width than it gets and leave gaps under it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

void BrandText::setInk(AdaptiveColor ink)
{
    m_ink = std::move(ink);
    update();
}

AdaptiveColor BrandText::fixed(const QColor &color)
{
    return AdaptiveColor(color.name(), color, color);
}

QSize BrandText::minimumSizeHint() const
{
    if (!wordWrap())
        return QLabel::minimumSizeHint();
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * 8 + margins.left() + margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

void BrandText::paintEvent(QPaintEvent *)
{
    // Drawn with the same flags QLabel measures with, so the height it asked for fits.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_ink.in(this));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextWordWrap, text());
}
