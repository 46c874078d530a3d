#include "kit/BrandText.h"

#include "kit/TabularText.h"
#include "style/AdaptiveColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

BrandText::BrandText(const QString &text, const QFont &font, const AdaptiveColor &color, QWidget *parent)
    : QWidget(parent), m_text(text), m_token(&color)
{
    setFont(font);
    changed();
}

BrandText::BrandText(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
    : QWidget(parent), m_text(text), m_fixed(color)
{
    setFont(font);
    changed();
}

void BrandText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    changed();
}

void BrandText::setColor(const AdaptiveColor &color)
{
    m_token = &color;
    update();
}

void BrandText::setColor(const QColor &color)
{
    m_token = nullptr;
    m_fixed = color;
    update();
}

void BrandText::setMode(Mode mode)
{
    m_mode = mode;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(mode == Mode::Wrapped);
    setSizePolicy(policy);
    changed();
}

void BrandText::setTabularDigits(bool on)
{
    m_tabular = on;
    changed();
}

void BrandText::setKeepsWhole(bool keep)
{
    m_keepsWhole = keep;
    changed();
}

QColor BrandText::resolvedColor() const
{
    return m_token ? m_token->in(this) : m_fixed;
}

void BrandText::changed()
{
    setAccessibleName(m_text);
    updateGeometry();
    update();
}

int BrandText::naturalWidth() const
{
    const qreal w = m_tabular ? TabularText::width(font(), m_text) : QFontMetricsF(font()).horizontalAdvance(m_text);
    return int(std::ceil(w)) + 1;
}

QSize BrandText::sizeHint() const
{
    const int line = int(std::ceil(QFontMetricsF(font()).height()));
    if (m_mode == Mode::Wrapped)
        return QSize(std::min(naturalWidth(), 400), heightForWidth(std::min(naturalWidth(), 400)));
    return QSize(naturalWidth(), line);
}

QSize BrandText::minimumSizeHint() const
{
    const int line = int(std::ceil(QFontMetricsF(font()).height()));
    if (m_keepsWhole)
        return QSize(naturalWidth(), line);
    return QSize(m_mode == Mode::Wrapped ? 40 : std::min(naturalWidth(), 24), line);
}

int BrandText::heightForWidth(int width) const
{
    if (m_mode != Mode::Wrapped)
        return QWidget::heightForWidth(width);
    const QRect bounds = QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(width, 1), 100000),
                                                           Qt::TextWordWrap, m_text);
    return std::max(bounds.height(), int(std::ceil(QFontMetricsF(font()).height())));
}

void BrandText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(resolvedColor());
    painter.setFont(font());
    if (m_mode == Mode::Wrapped) {
        painter.drawText(rect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
        return;
    }
    const QFontMetricsF metrics(font());
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    if (m_tabular && TabularText::width(font(), m_text) <= width()) {
        TabularText::draw(painter, QPointF(0, baseline), m_text);
        return;
    }
    painter.drawText(QPointF(0, baseline), metrics.elidedText(m_text, Qt::ElideRight, width()));
}
