/*
 * Paints a named symbol at its own size in the middle of the widget, however large the layout
 * makes it.
 */
#include "kit/SymbolView.h"

#include "kit/SymbolIcon.h"

#include <QPainter>

SymbolView::SymbolView(const QString &symbol, int size, AdaptiveColor ink, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_size(size)
    , m_ink(std::move(ink))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setSymbol(const QString &symbol, AdaptiveColor ink)
{
    m_symbol = symbol;
    m_ink = std::move(ink);
    update();
}

QSize SymbolView::sizeHint() const
{
    return {m_size, m_size};
}

void SymbolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // In a widget of 40 by 24 a symbol of 16 starts at (12, 4); a smaller widget gives a negative
    // start and clips it.
    const QRectF box((width() - m_size) / 2.0, (height() - m_size) / 2.0, m_size, m_size);
    SymbolIcon::paint(painter, m_symbol, box, m_ink.in(this));
}
