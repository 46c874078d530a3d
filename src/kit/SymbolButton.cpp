/*
 * Draws a button by hand from a text, an optional symbol and a style. The constructor derives
 * margins, font and size policy from the style; sizeHint() and paintEvent() then measure with the
 * same font, margins and symbolSize(), so a change of spacing in one needs the same change in the
 * other. Setters that alter the measured size call updateGeometry(), which makes the layout ask
 * for the size again.
 */
#include "kit/SymbolButton.h"

#include "kit/FocusRing.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>

namespace {
constexpr int kGap = 6;
constexpr qreal kRadius = 7;
}

SymbolButton::SymbolButton(const QString &text, const QString &symbol, Style style, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_style(style)
{
    setLabel(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    const bool face = style != Style::Borderless;
    m_padX = face ? 12 : 2;
    m_padY = face ? 6 : 2;
    setFont(style == Style::Borderless ? BrandFont::caption() : BrandFont::bodyBold());
    // Link alone stretches to the width its layout offers; the other styles stay at their size
    // hint.
    setSizePolicy(style == Style::Link ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolButton::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    updateGeometry();
    update();
}

void SymbolButton::setLabel(const QString &text)
{
    setText(text);
    setAccessibleName(text);
    updateGeometry();
}

void SymbolButton::setPadding(int horizontal, int vertical)
{
    m_padX = horizontal;
    m_padY = vertical;
    updateGeometry();
}

// Zero means there is no symbol, and paintEvent() relies on that to skip it. Otherwise the symbol
// follows the font: a line height of 18 gives 16.
int SymbolButton::symbolSize() const
{
    return m_symbol.isEmpty() ? 0 : fontMetrics().height() - 2;
}

QSize SymbolButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // For a bordered button with a text 60 wide, a font height of 18 and a symbol, this comes to
    // 60 + 24 + 16 + 6 = 106 wide and 18 + 12 = 30 high.
    int width = metrics.horizontalAdvance(text()) + 2 * m_padX;
    if (!m_symbol.isEmpty())
        width += symbolSize() + kGap;
    if (m_style == Style::Link)
        width += kGap + symbolSize();
    return {width, metrics.height() + 2 * m_padY};
}

void SymbolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the one-pixel outline covers whole pixels and is not
    // cut off at the widget's edge.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor ink = BrandColor::amber();
    switch (m_style) {
    case Style::Borderless:
        break;
    case Style::Bordered:
        painter.setPen(QPen(BrandColor::border().in(this), 1));
        painter.setBrush(isDown() ? BrandColor::border().in(this) : BrandColor::panel2().in(this));
        painter.drawRoundedRect(face, kRadius, kRadius);
        ink = BrandColor::text().in(this);
        break;
    case Style::Tinted:
    case Style::Link: {
        QColor stroke = BrandColor::amber();
        stroke.setAlphaF(0.4);
        painter.setPen(QPen(stroke, 1));
        painter.setBrush(BrandColor::tintAmber().in(this));
        painter.drawRoundedRect(face, kRadius, kRadius);
        break;
    }
    case Style::Prominent:
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? BrandColor::amberHover() : BrandColor::amber());
        painter.drawRoundedRect(face, kRadius, kRadius);
        ink = QColor(0, 0, 0, int(255 * 0.85));
        break;
    }
    // Bordered and Prominent show a press by changing their face; the other styles have no pressed
    // face, so their ink darkens instead.
    if (isDown() && m_style != Style::Bordered && m_style != Style::Prominent)
        ink = ink.darker(125);
    // Multiplied, not set, so ink that is already translucent still fades: Prominent goes from
    // about 0.85 to 0.34.
    if (!isEnabled())
        ink.setAlphaF(ink.alphaF() * 0.4);
    if (FocusRing::shows(this))
        FocusRing::paint(painter, face, kRadius - 1,
                         m_style == Style::Bordered || m_style == Style::Borderless ? FocusRing::Surface::Plain
                                                                                    : FocusRing::Surface::Amber);

    // Content: centred, except the link, which runs from the leading edge.
    const int symbol = symbolSize();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int contentWidth = textWidth + (symbol ? symbol + kGap : 0);
    // At a width of 106 with content of 60 + 16 + 6 = 82, x is 12, the same as the margin; a wider
    // button shares the extra space between both sides.
    int x = m_style == Style::Link ? m_padX : (width() - contentWidth) / 2;
    const int midY = height() / 2;
    if (symbol) {
        SymbolIcon::paint(painter, m_symbol, QRectF(x, midY - symbol / 2.0, symbol, symbol), ink);
        x += symbol + kGap;
    }
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (m_style == Style::Link) {
        QColor chevron = BrandColor::amber();
        chevron.setAlphaF(0.65);
        const qreal size = symbol ? symbol : 12;
        SymbolIcon::paint(painter, QStringLiteral("chevron.right"),
                          QRectF(width() - m_padX - size, midY - size / 2, size, size), chevron);
    }
}
