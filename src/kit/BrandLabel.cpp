#include "kit/BrandLabel.h"

#include <QPainter>

BrandLabel::BrandLabel(const QString &text, const QFont &font, Color color, QWidget *parent)
    : QLabel(parent), m_color(std::move(color))
{
    setTextFormat(Qt::PlainText);
    setFont(font);
    setText(text);
}

void BrandLabel::setColor(Color color, qreal opacity)
{
    m_color = std::move(color);
    m_opacity = opacity;
    update();
}

void BrandLabel::setElided(bool elided)
{
    m_elided = elided;
    updateGeometry();
    update();
}

QSize BrandLabel::minimumSizeHint() const
{
    if (!m_elided || wordWrap())
        return QLabel::minimumSizeHint();
    const QFontMetrics metrics(font());
    return {std::min(QLabel::sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("M…"))),
            QLabel::minimumSizeHint().height()};
}

QColor BrandLabel::resolved() const
{
    QColor c = std::holds_alternative<QColor>(m_color) ? std::get<QColor>(m_color)
                                                        : std::get<AdaptiveColor>(m_color).in(this);
    c.setAlphaF(c.alphaF() * m_opacity);
    return c;
}

void BrandLabel::paintEvent(QPaintEvent *event)
{
    const QColor color = resolved();
    if (palette().color(QPalette::WindowText) != color) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, color);
        setPalette(p);
    }
    if (!m_elided || wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(color);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, shown);
}
