/*
 * Paints one named symbol over the whole of a fixed square widget; the setters only store values
 * and ask for a repaint.
 */
#include "kit/SymbolGlyph.h"

#include "kit/SymbolIcon.h"

#include <QPainter>

SymbolGlyph::SymbolGlyph(const QString &symbol, int size, AdaptiveColor color, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_color(std::move(color))
{
    setFixedSize(size, size);
    // Lets clicks and hovering reach the widget underneath, so a glyph laid over a control does
    // not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolGlyph::setSymbol(const QString &symbol, AdaptiveColor color)
{
    m_symbol = symbol;
    m_color = std::move(color);
    update();
}

void SymbolGlyph::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void SymbolGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    SymbolIcon::paint(p, m_symbol, QRectF(rect()), m_color.in(this));
}
