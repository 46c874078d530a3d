/*
 * Paints a named symbol in a fixed square that lets mouse events through to what lies beneath.
 */
#include "kit/SymbolLabel.h"

#include "kit/SymbolIcon.h"

#include <QPainter>

SymbolLabel::SymbolLabel(const QString &name, int size, BrandLabel::Color color, QWidget *parent)
    : QWidget(parent), m_name(name), m_size(size), m_color(std::move(color))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolLabel::setName(const QString &name)
{
    m_name = name;
    update();
}

void SymbolLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour is a variant: a plain QColor is used as it is, while an AdaptiveColor is resolved
    // against this widget at each paint.
    const QColor tint = std::holds_alternative<QColor>(m_color) ? std::get<QColor>(m_color)
                                                                 : std::get<AdaptiveColor>(m_color).in(this);
    SymbolIcon::paint(p, m_name, QRectF(rect()), tint);
}
