/*
 * Draws a button as a centred symbol and title without a frame, and sizes it from the same parts.
 * sizeHint() and paintEvent() each add up symbol, gap and title, so a change to the spacing must
 * reach both. Colours are resolved against the widget at each paint, which lets a state change
 * show with a repaint alone.
 */
#include "kit/BorderlessButton.h"

#include "kit/FocusRing.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kGap = 5;
constexpr int kPad = 3;
}

BorderlessButton::BorderlessButton(const QString &symbol, const QString &title, AdaptiveColor color, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_color(std::move(color))
    , m_disabledColor(BrandColor::hint())
{
    setText(title);
    setFont(BrandFont::body());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    if (!title.isEmpty())
        setAccessibleName(title);
}

void BorderlessButton::setSymbolSize(int size)
{
    m_symbolSize = size;
    updateGeometry();
}

void BorderlessButton::setFixedContentWidth(int width)
{
    m_fixedWidth = width;
    updateGeometry();
}

void BorderlessButton::setDisabledLook(AdaptiveColor color, qreal opacity)
{
    // Only the ink changes, so a repaint is enough and the layout is left alone.
    m_disabledColor = std::move(color);
    m_disabledOpacity = opacity;
    update();
}

QSize BorderlessButton::sizeHint() const
{
    int width = 2 * kPad;
    if (!m_symbol.isEmpty())
        width += m_symbolSize;
    // The gap counts only between two parts: a 14 px symbol and a 60 px title give 6 + 14 + 60 + 5
    // = 85.
    if (!text().isEmpty())
        width += fontMetrics().horizontalAdvance(text()) + (m_symbol.isEmpty() ? 0 : kGap);
    // A fixed width replaces the whole sum, padding included.
    if (m_fixedWidth > 0)
        width = m_fixedWidth;
    return QSize(width, std::max(m_symbolSize, fontMetrics().height()) + 2 * kPad);
}

QSize BorderlessButton::minimumSizeHint() const
{
    return sizeHint();
}

void BorderlessButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    QColor ink = enabled ? m_color.in(this) : m_disabledColor.in(this);
    // Multiplies the colour's own alpha, so a token that is already translucent gets fainter
    // still.
    if (!enabled)
        ink.setAlphaF(ink.alphaF() * m_disabledOpacity);
    if (enabled && isDown())
        ink = ink.darker(130);
    if (FocusRing::shows(this)) {
        QColor ring = BrandColor::blue();
        ring.setAlphaF(0.6);
        QPainterPath shape;
        // Inset by one pixel so that the 1.5 px stroke, which reaches 0.75 px outwards from the
        // path, is not cut off at the widget's edge.
        shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
        p.strokePath(shape, QPen(ring, 1.5));
    }
    int content = m_symbol.isEmpty() ? 0 : m_symbolSize;
    if (!text().isEmpty())
        content += fontMetrics().horizontalAdvance(text()) + (m_symbol.isEmpty() ? 0 : kGap);
    // Centres the content in the actual width: 79 px of content in 100 px starts at 10.5, and
    // after a 14 px symbol and the gap the title starts at 29.5.
    qreal x = (width() - content) / 2.0;
    if (!m_symbol.isEmpty()) {
        SymbolIcon::paint(p, m_symbol, QRectF(x, (height() - m_symbolSize) / 2.0, m_symbolSize, m_symbolSize), ink);
        x += m_symbolSize + kGap;
    }
    if (!text().isEmpty()) {
        p.setPen(ink);
        p.setFont(font());
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}
