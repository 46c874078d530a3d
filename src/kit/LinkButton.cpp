/*
 * Draws a button as bare tinted text with an optional symbol after it. sizeHint and paintEvent
 * repeat the same sums for padding, gap and symbol size, so a change to one has to be made in the
 * other.
 */
#include "kit/LinkButton.h"

#include "kit/PanelSurface.h"
#include "kit/SymbolIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr qreal kSymbolGap = 4;
}

LinkButton::LinkButton(const QString &text, const QFont &font, const QColor &tint, QWidget *parent)
    : QAbstractButton(parent), m_tint(tint)
{
    setText(text);
    setFont(font);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LinkButton::setTrailingSymbol(const QString &symbol, qreal size)
{
    m_symbol = symbol;
    m_symbolSize = size;
    // The size policy is fixed, so the layout must be told that the hint has grown or shrunk.
    updateGeometry();
}

QSize LinkButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // The 4 is 2 px on each side. Text 50.3 wide with a symbol of 10 gives 50.3 + 4 + 4 + 10 =
    // 68.3, rounded up to 69 so nothing is clipped.
    qreal w = metrics.horizontalAdvance(text()) + 4;
    if (!m_symbol.isEmpty())
        w += kSymbolGap + m_symbolSize;
    return QSize(int(std::ceil(w)), int(std::ceil(metrics.height())) + 4);
}

void LinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = m_tint;
    // Pressing sets the opacity to 0.7 for text, symbol and focus ring alike, replacing the tint's
    // own alpha.
    if (isDown())
        tint.setAlphaF(0.7);
    const QFontMetricsF metrics(font());
    painter.setFont(font());
    painter.setPen(tint);
    // Centres the text's full height, then steps down to the baseline: height 20, text height 16
    // and ascent 12 give 2 + 12 = 14.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPointF(2, baseline), text());
    if (!m_symbol.isEmpty()) {
        const qreal x = 2 + metrics.horizontalAdvance(text()) + kSymbolGap;
        SymbolIcon::paint(painter, m_symbol, QRectF(x, (height() - m_symbolSize) / 2, m_symbolSize, m_symbolSize), tint);
    }
    PanelSurface::focusRing(painter, this, 3, tint);
}
