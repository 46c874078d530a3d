/*
 * Paints one line of text in a font reduced to fit the widget's current width. The size hint asks
 * for the full-size text, the minimum hint gives the width away, and painting works the scale out
 * afresh, so a resize leaves no stored scale to update.
 */
#include "insights/FitLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

FitLabel::FitLabel(const QFont &font, AdaptiveColor color, qreal minimumScale, QWidget *parent)
    : QWidget(parent), m_font(font), m_color(std::move(color)), m_minimumScale(minimumScale)
{
    // Ignored lets the layout hand out a width without regard to the text's length; scale() then
    // deals with it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void FitLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void FitLabel::setColor(AdaptiveColor color)
{
    m_color = std::move(color);
    update();
}

qreal FitLabel::scale() const
{
    const qreal full = QFontMetricsF(m_font).horizontalAdvance(m_text);
    // Empty text measures 0 and leaves here, before the division.
    if (full <= width() || full <= 0)
        return 1.0;
    // Text 200 wide in a width of 150 gives 0.75; with a minimum of 0.8 it stays at 0.8 and
    // paintEvent() cuts the rest.
    return std::max(m_minimumScale, qreal(width()) / full);
}

QSize FitLabel::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))), int(std::ceil(metrics.height())));
}

QSize FitLabel::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void FitLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = m_font;
    const qreal s = scale();
    if (s < 1.0) {
        // pointSizeF() is -1 for a font set in pixels, so that case scales the pixel size, kept at
        // 1 or more.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * s);
        else
            font.setPixelSize(std::max(1, int(font.pixelSize() * s)));
    }
    p.setFont(font);
    p.setPen(m_color.in(this));
    const QString shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, width());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}
