/*
 * Paints a push button entirely by itself, with an optional symbol before the text. The setters
 * store the look and ask for a repaint, and for a new layout where the size may change;
 * paintEvent() then picks fill, outline and ink from the kind and the enabled, hovered and pressed
 * states. sizeHint() and paintEvent() share the symbol's size and gap, so the two have to change
 * together.
 */
#include "kit/SheetButton.h"

#include "kit/FocusRing.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPadX = 14;
constexpr int kHeight = 28;
constexpr int kSymbol = 12;
constexpr int kSymbolGap = 6;
constexpr qreal kRadius = 6;
}

SheetButton::SheetButton(const QString &title, Kind kind, QWidget *parent)
    : QPushButton(title, parent)
    , m_kind(kind)
    , m_tint(BrandColor::blue())
{
    // Push buttons inside a dialog are auto-default otherwise, and a focused one would then answer
    // Return.
    setAutoDefault(false);
    setKind(kind);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover); // the fill follows the pointer
    setAccessibleName(title);
}

void SheetButton::setKind(Kind kind)
{
    m_kind = kind;
    setFont(kind == Kind::Prominent ? BrandFont::bodyBold() : BrandFont::body());
    // Bold text is wider, so a change of kind can change the size hint.
    updateGeometry();
    update();
}

void SheetButton::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    updateGeometry();
    update();
}

void SheetButton::setTint(const QColor &tint, const QColor &ink)
{
    m_tint = tint;
    m_ink = ink;
    update();
}

QSize SheetButton::sizeHint() const
{
    // A 50 px text needs 50 + 28 = 78 px, or 96 px with a symbol (12 px and its 6 px gap).
    int width = fontMetrics().horizontalAdvance(text()) + 2 * kPadX;
    if (!m_symbol.isEmpty())
        width += kSymbol + kSymbolGap;
    return QSize(width, kHeight);
}

QSize SheetButton::minimumSizeHint() const
{
    // Keeps a layout from squeezing the button until its text is cut.
    return sizeHint();
}

void SheetButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);

    const bool enabled = isEnabled();
    const bool hover = enabled && underMouse();
    QColor fill;
    QColor outline = Qt::transparent;
    QColor ink;
    switch (m_kind) {
    case Kind::Prominent:
        fill = m_tint;
        if (hover || isDown())
            fill = fill.darker(isDown() ? 125 : 110);
        ink = m_ink;
        // Comes after the tint so that a disabled button drops both its fill and its ink.
        if (!enabled) {
            fill = BrandColor::panel2().in(this);
            ink = BrandColor::hint().in(this);
        }
        break;
    case Kind::Plain:
    case Kind::Destructive:
        fill = (hover || isDown()) ? BrandColor::border().in(this) : BrandColor::panel2().in(this);
        outline = BrandColor::border().in(this);
        ink = m_kind == Kind::Destructive ? BrandColor::red() : BrandColor::text().in(this);
        if (!enabled)
            ink = BrandColor::hint().in(this);
        break;
    }
    p.fillPath(shape, fill);
    if (outline.alpha() > 0)
        p.strokePath(shape, QPen(outline, 0.5));
    if (FocusRing::shows(this))
        FocusRing::paintBands(p, rect(), kRadius, FocusRing::bands(fill, BrandColor::bg().in(this)));

    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int contentWidth = textWidth + (m_symbol.isEmpty() ? 0 : kSymbol + kSymbolGap);
    // Symbol and text are centred as one block: in a 120 px button with a 50 px text and a symbol,
    // the block is 68 px, the symbol starts at 26 and the text at 44.
    qreal x = (width() - contentWidth) / 2.0;
    if (!m_symbol.isEmpty()) {
        SymbolIcon::paint(p, m_symbol, QRectF(x, (height() - kSymbol) / 2.0, kSymbol, kSymbol), ink);
        x += kSymbol + kSymbolGap;
    }
    p.setPen(ink);
    p.setFont(font());
    p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
