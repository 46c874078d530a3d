/*
 * Paints and sizes one row from the Look it was built with, on top of QAbstractButton, which
 * supplies pressing and the clicked() signal. The size hints and paintEvent() share the same
 * constants and textBlockHeight(), so a change to the geometry has to hold for both. Hover is
 * tracked in m_hovered by the enter, leave and hide events and read back when painting. Text that
 * does not fit is cut at paint time, so the size hints can leave the detail and subtitle widths
 * out.
 */
#include "tray/MenuBarPanelRow.h"

#include "kit/FocusRing.h"

#include <QKeyEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kHorizontalInset = 8;
constexpr int kSymbolFrame = 16;
constexpr int kSymbolSize = 16;
constexpr int kGap = 8;
constexpr int kLineGap = 1;
}

using MenuBarPanelStyle::Role;

MenuBarPanelRow::Look MenuBarPanelRow::action(const QString &title, const QString &symbol, Role role)
{
    Look look;
    look.title = title;
    look.symbol = symbol;
    look.symbolRole = role;
    look.titleRole = role;
    return look;
}

// The base class text is not what gets painted, since paintEvent() draws from m_look; it gives the
// button a name for code that asks for text(), such as accessibility.
MenuBarPanelRow::MenuBarPanelRow(const Look &look, QWidget *parent)
    : QAbstractButton(parent), m_look(look)
{
    setText(look.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus); // the panel's arrows move between rows; a click leaves no focus
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

int MenuBarPanelRow::textBlockHeight() const
{
    int height = QFontMetrics(m_look.titleFont).height();
    if (!m_look.subtitle.isEmpty())
        height += kLineGap + QFontMetrics(m_look.subtitleFont).height();
    return height;
}

QSize MenuBarPanelRow::sizeHint() const
{
    const int textWidth = QFontMetrics(m_look.titleFont).horizontalAdvance(m_look.title);
    // The height is the taller of symbol and text plus the inset twice: an inset of 5 and a 16
    // pixel title give 10 + 16 = 26.
    return {kHorizontalInset * 2 + kSymbolFrame + kGap + textWidth,
            m_look.verticalInset * 2 + std::max(kSymbolFrame, textBlockHeight())};
}

QSize MenuBarPanelRow::minimumSizeHint() const
{
    // Leaves the title out, 8 * 2 + 16 + 8 = 40 pixels, so a long name can be squeezed and elided
    // instead of widening the panel.
    return {kHorizontalInset * 2 + kSymbolFrame + kGap, sizeHint().height()};
}

void MenuBarPanelRow::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MenuBarPanelRow::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void MenuBarPanelRow::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click at once, on the press; other keys, Space among them, keep the base
    // class handling. The event is not used after click(), whose handlers may rebuild the panel.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

void MenuBarPanelRow::hideEvent(QHideEvent *event)
{
    // A panel closed under the pointer gets no leave event: without this the row
    // would still look hovered when the panel opens again.
    m_hovered = false;
    QAbstractButton::hideEvent(event);
}

void MenuBarPanelRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    if (m_look.fill) {
        QPainterPath path;
        path.addRoundedRect(QRectF(area), 8, 8);
        p.fillPath(path, MenuBarPanelStyle::color(*m_look.fill, this));
    }
    // The keyboard's row looks like the pointer's, as in a menu.
    if (m_hovered || isDown() || FocusRing::shows(this)) {
        QPainterPath path;
        path.addRoundedRect(QRectF(area), 5, 5);
        p.fillPath(path, MenuBarPanelStyle::color(isDown() ? Role::Pressed : Role::Hover, this));
    }

    // center() rounds down for an even height, which the 1 makes up for: 26 pixels give 12 - 8 + 1
    // = 5, leaving 5 above and 5 below the 16 pixel symbol.
    const int symbolTop = area.center().y() - kSymbolFrame / 2 + 1;
    if (!m_look.symbol.isEmpty()) {
        const QPixmap icon = MenuBarPanelStyle::symbol(
            m_look.symbol, MenuBarPanelStyle::color(m_look.symbolRole, this), kSymbolSize, this);
        const int offset = (kSymbolFrame - kSymbolSize) / 2;
        p.drawPixmap(kHorizontalInset + offset, symbolTop + offset, icon);
    }

    // Space for the symbol is kept even when there is none, so titles line up from row to row.
    const int textLeft = kHorizontalInset + kSymbolFrame + kGap;
    const int textRight = area.width() - kHorizontalInset;
    const QFontMetrics titleMetrics(m_look.titleFont);
    int top = area.center().y() - textBlockHeight() / 2;

    // Plain text only: drawText never interprets markup.
    const int room = std::max(0, textRight - textLeft);
    const int titleNeeds = titleMetrics.horizontalAdvance(m_look.title);
    const QString detail = m_look.detail.isEmpty() ? QString() : QStringLiteral("· ") + m_look.detail;
    const int detailNeeds = detail.isEmpty() ? 0 : titleMetrics.horizontalAdvance(detail) + kGap;
    // The title keeps at least half the room when a detail follows it.
    const int titleRoom = detail.isEmpty() ? room : std::min(titleNeeds, std::max(room / 2, room - detailNeeds));
    const QString title = titleNeeds <= titleRoom
        ? m_look.title : titleMetrics.elidedText(m_look.title, Qt::ElideRight, titleRoom);
    p.setFont(m_look.titleFont);
    p.setPen(MenuBarPanelStyle::color(m_look.titleRole, this));
    const int titleWidth = std::min(titleRoom, titleMetrics.horizontalAdvance(title));
    // drawText() clips to its rectangle; the 2 extra pixels leave space for a last glyph that
    // reaches past its advance.
    p.drawText(QRect(textLeft, top, titleWidth + 2, titleMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);

    if (!detail.isEmpty()) {
        // Starts from the width the title really took after eliding, which may be less than
        // titleRoom.
        const int detailLeft = textLeft + titleWidth + kGap;
        const int detailRoom = textRight - detailLeft;
        if (detailRoom > 0) {
            p.setPen(MenuBarPanelStyle::color(Role::Secondary, this));
            const QString shown = titleMetrics.horizontalAdvance(detail) <= detailRoom
                ? detail : titleMetrics.elidedText(detail, Qt::ElideRight, detailRoom);
            p.drawText(QRect(detailLeft, top, detailRoom, titleMetrics.height()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        }
    }

    if (!m_look.subtitle.isEmpty()) {
        top += titleMetrics.height() + kLineGap;
        const QFontMetrics subMetrics(m_look.subtitleFont);
        p.setFont(m_look.subtitleFont);
        p.setPen(MenuBarPanelStyle::color(m_look.subtitleRole, this));
        p.drawText(QRect(textLeft, top, textRight - textLeft, subMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   subMetrics.elidedText(m_look.subtitle, Qt::ElideRight, textRight - textLeft));
    }
}
