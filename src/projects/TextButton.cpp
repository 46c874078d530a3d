/*
 * Draws a one-line button by hand and works out its own size from the text, symbol, padding and
 * font. The text is flattened once in setText, and that flattened line then serves the size hints,
 * the cut check and painting alike, with its measured width going through one shared LineAdvance.
 * Setters that change how much space is wanted ask the layout again, while colour setters only
 * repaint. A change of text or of size also decides whether the tooltip has to carry the full
 * text.
 */
#include "projects/TextButton.h"

#include "kit/FocusRing.h"
#include "kit/OneLineLabel.h"
#include "kit/PlainText.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSymbolGap = 5;
}

// The font is set before the text because setText measures the line with it.
TextButton::TextButton(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(BrandFont::caption());
    m_ink = Ink::of(BrandColor::blue());
    setText(text);
}

// Hides the base class's setText, which is not virtual: a call through a QAbstractButton pointer
// would leave m_line at the old text.
void TextButton::setText(const QString &text)
{
    QAbstractButton::setText(text);
    m_line = OneLineLabel::flattened(text);
    setAccessibleName(m_line);
    updateGeometry();
    followCut();
    update();
}

// Width left for text between the paddings, after the symbol and its gap; never negative, however
// narrow the button.
int TextButton::textRoom() const
{
    const QFontMetrics fm(font());
    const int symbol = m_symbol.isEmpty() ? 0 : fm.ascent() + kSymbolGap;
    return std::max(0, width() - 2 * m_padX - symbol);
}

void TextButton::followCut()
{
    // A name cut short keeps its whole self in the tooltip, as plain text; a tooltip
    // the caller gave stays theirs.
    const bool cut = textWidth() > textRoom();
    if (cut) {
        setToolTip(PlainText::forAutoText(text()));
        m_cutTip = true;
    } else if (m_cutTip) {
        setToolTip(QString());
        m_cutTip = false;
    }
}

void TextButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    followCut();
}

void TextButton::setLook(Look look, Ink tint)
{
    m_look = look;
    m_tint = tint;
    // A box needs space round its text, but padding the caller has already set is kept.
    if (look != Look::plain && m_padX == 0)
        setPadding(10, 5);
    update();
}

void TextButton::setInk(Ink ink)
{
    m_ink = ink;
    update();
}

void TextButton::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    updateGeometry();
    update();
}

void TextButton::setTextFont(const QFont &font)
{
    setFont(font);
    updateGeometry();
}

void TextButton::setPadding(int horizontal, int vertical)
{
    m_padX = horizontal;
    m_padY = vertical;
    updateGeometry();
}

QSize TextButton::sizeHint() const
{
    const QFontMetrics fm(font());
    int w = textWidth() + 2 * m_padX + 2;
    if (!m_symbol.isEmpty())
        w += fm.height() + kSymbolGap;
    return {w, fm.height() + 2 * m_padY + 2};
}

QSize TextButton::minimumSizeHint() const
{
    // The floor is the smaller of the full hint and a few letters with an ellipsis, so a very
    // short text is not forced wider than it needs.
    return {std::min(sizeHint().width(), m_least.rounded(QStringLiteral("Wm…"), font()) + 2 * m_padX),
            sizeHint().height()};
}

void TextButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on whole pixels, which keeps it sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor ink = m_ink.in(this);
    if (m_look == Look::prominent) {
        QColor fill = m_tint.in(this);
        if (isDown())
            fill = fill.darker(115);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 6, 6);
        ink = Qt::white;
    } else if (m_look == Look::bordered) {
        p.setPen(QPen(BrandColor::border().in(this), 1));
        p.setBrush(isDown() ? BrandColor::panel2().in(this) : BrandColor::panel().in(this));
        p.drawRoundedRect(box, 6, 6);
    }
    // Scales the alpha the ink already has, so a translucent ink fades in proportion. Only text
    // and symbol fade: the box is already painted.
    if (!isEnabled())
        ink.setAlphaF(ink.alphaF() * 0.4);

    QRect content = rect().adjusted(m_padX, m_padY, -m_padX, -m_padY);
    const QFontMetrics fm(font());
    int symbolSize = m_symbol.isEmpty() ? 0 : fm.ascent();
    const int wanted = textWidth() + (symbolSize ? symbolSize + kSymbolGap : 0);
    // A link starts at the left padding and a box centres symbol and text as one group: 60 wanted
    // in 100 starts 20 in. When the group is too wide the offset stays 0, so the start is still
    // visible and the end is elided.
    int x = m_look == Look::plain ? content.left() : content.left() + std::max(0, (content.width() - wanted) / 2);
    if (symbolSize) {
        const QRectF symbolRect(x, content.center().y() - symbolSize / 2.0 + 0.5, symbolSize, symbolSize);
        SymbolIcon::paint(p, m_symbol, symbolRect, ink);
        x += symbolSize + kSymbolGap;
    }
    p.setPen(ink);
    p.setFont(font());
    // Eliding shapes the line again: only a line that does not fit pays for it.
    const int room = std::max(0, content.right() - x + 1);
    // QRect::right() is the last pixel inside, hence the 1 added: from x 10 to right 89 there are
    // 80 pixels.
    const QString shown = m_advance.of(m_line, font()) <= room ? m_line : fm.elidedText(m_line, Qt::ElideRight, room);
    p.drawText(QRect(x, content.top(), content.right() - x + 1, content.height()), Qt::AlignVCenter | Qt::AlignLeft,
               shown);
    if (FocusRing::shows(this)) {
        QColor ring = BrandColor::blue();
        ring.setAlphaF(0.6);
        p.setPen(QPen(ring, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
}

void TextButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Holding the key down clicks once, and the keypad's Enter counts although Qt marks it with a
    // modifier. Other combinations, and Space, go to the base class.
    if (m_clickOnReturn && enter && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
