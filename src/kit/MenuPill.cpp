/*
 * Draws the button by hand and works out its size from the same parts: padding, an optional
 * symbol, the title and the chevron. sizeHint() and paintEvent() step through these parts with the
 * same gaps and the look's font, so a change to one must be made in the other or the content no
 * longer fits its field.
 */
#include "kit/MenuPill.h"

#include "kit/MenuTypeAhead.h"
#include "kit/PanelSurface.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <cmath>

namespace {
constexpr qreal kGap = 6;
}

MenuPill::MenuPill(const Look &look, QWidget *parent) : QToolButton(parent), m_look(look)
{
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The menu starts empty and belongs to the pill; it must exist before type-ahead can attach to
    // it.
    setMenu(new QMenu(this));
    MenuTypeAhead::attach(menu());
}

void MenuPill::setTitle(const QString &title, const QString &symbol)
{
    setText(title);
    setAccessibleName(title);
    m_symbol = symbol;
    updateGeometry();
    update();
}

QSize MenuPill::sizeHint() const
{
    const QFontMetricsF metrics(m_look.font);
    // With the default look, a title 60 px wide needs 28 + 60 + 6 + 9 = 103 px; a symbol adds 16.
    qreal w = m_look.padX * 2 + metrics.horizontalAdvance(text()) + kGap + m_look.chevronSize;
    if (!m_symbol.isEmpty())
        w += m_look.symbolSize + kGap;
    const qreal h = m_look.padY * 2 + metrics.height();
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

void MenuPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::panel2().in(this));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
    PanelSurface::focusRing(painter, this, 6, BrandColor::blue());
    const QColor ink = BrandColor::text().in(this);
    const QFontMetricsF metrics(m_look.font);
    qreal x = m_look.padX;
    if (!m_symbol.isEmpty()) {
        const qreal s = m_look.symbolSize;
        SymbolIcon::paint(painter, m_symbol, QRectF(x, (height() - s) / 2, s, s), ink);
        x += s + kGap;
    }
    painter.setFont(m_look.font);
    painter.setPen(ink);
    // Text drawn at a point sits on its baseline, so the ascent is added to the top of the centred
    // line.
    painter.drawText(QPointF(x, (height() - metrics.height()) / 2 + metrics.ascent()), text());
    x += metrics.horizontalAdvance(text()) + kGap;
    const qreal c = m_look.chevronSize;
    SymbolIcon::paint(painter, QStringLiteral("chevron.down"), QRectF(x, (height() - c) / 2, c, c),
                      BrandColor::muted().in(this));
}
