#include "kit/PlainText.h"
#include "kit/BrandLabel.h"

#include <QEvent>
#include <QPainter>

BrandLabel::BrandLabel(const QString &text, const QFont &font, AdaptiveColor color, QWidget *parent)
    : QLabel(parent)
    , m_color(std::move(color))
{
    setTextFormat(Qt::PlainText); // names come from outside
    setFont(font);
    setFullText(text);
    applyColor();
}

AdaptiveColor BrandLabel::steady(const QColor &color)
{
    return AdaptiveColor(color.name(), color, color);
}

void BrandLabel::setColor(AdaptiveColor color, qreal opacity)
{
    m_color = std::move(color);
    m_opacity = opacity;
    applyColor();
    update();
}

void BrandLabel::setOneLine(bool oneLine)
{
    m_oneLine = oneLine;
    setWordWrap(!oneLine && wordWrap());
    if (oneLine)
        setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    updateGeometry();
    update();
}

void BrandLabel::setFullText(const QString &text)
{
    m_full = text;
    setText(text);
    setAccessibleName(text);
    updateGeometry();
}

QString BrandLabel::shownText() const
{
    if (!m_oneLine)
        return m_full;
    const int width = contentsRect().width();
    return fontMetrics().elidedText(m_full, Qt::ElideRight, width);
}

QSize BrandLabel::sizeHint() const
{
    if (!m_oneLine)
        return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(m_full) + m.left() + m.right() + 1,
                 fontMetrics().height() + m.top() + m.bottom());
}

QSize BrandLabel::minimumSizeHint() const
{
    if (!m_oneLine)
        return QLabel::minimumSizeHint();
    return QSize(0, sizeHint().height());
}

void BrandLabel::applyColor()
{
    QColor color = m_color.in(this);
    color.setAlphaF(color.alphaF() * m_opacity);
    if (palette().color(QPalette::WindowText) == color)
        return;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void BrandLabel::paintEvent(QPaintEvent *event)
{
    applyColor();
    if (!m_oneLine) {
        QLabel::paintEvent(event);
        return;
    }
    const QString shown = shownText();
    setToolTip(shown == m_full ? QString() : PlainText::forAutoText(m_full));
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shown);
}

void BrandLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColor();
    QLabel::changeEvent(event);
}
