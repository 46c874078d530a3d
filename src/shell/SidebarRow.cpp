/*
 * Paints one sidebar row and turns mouse and keyboard input into signals. The row never selects
 * itself: it emits clicked or stepRequested, and the sidebar answers by calling setSelected() on
 * its rows. The setters store the value, ask for a repaint and then notify assistive technology,
 * and they do nothing when the value is unchanged.
 */
#include "shell/SidebarRow.h"

#include "kit/FocusRing.h"
#include "kit/SymbolIcon.h"
#include "shell/ShellAccessible.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kVerticalPadding = 6;
constexpr int kBarWidth = 3;
constexpr int kBarHeight = 22;
constexpr int kGap = 10;
constexpr int kSymbolFrame = 18;
constexpr int kDotSize = 6;
constexpr int kDotTrailing = 10;
constexpr qreal kCornerRadius = 6;
constexpr int kFocusRingWidth = 2;
}

SidebarRow::SidebarRow(AppTab tab, QWidget *parent) : QWidget(parent), m_tab(tab)
{
    setCursor(Qt::PointingHandCursor);
    // A new row is unselected, so it stays out of the Tab order until setSelected() changes the
    // policy.
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(AppTabInfo::rawValue(tab));
    // The height is fixed at that of sizeHint(), while the width follows the sidebar.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarRow::setSelected(bool selected)
{
    // The sidebar calls this on every row for each change; this check limits repaints and
    // announcements to the rows that differ.
    if (m_selected == selected)
        return;
    m_selected = selected;
    // The rows are one Tab stop, the selected row, like the Settings tab row: Tab
    // goes on to the screen, the arrow keys move between tabs.
    setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    update();
    // Must follow the assignment, since a listener reads isSelected() back.
    ShellAccessible::selectionChanged(this);
}

void SidebarRow::setBadgeCount(int count)
{
    if (m_badgeCount == count)
        return;
    m_badgeCount = count;
    update();
    // Also sent when 2 becomes 3: the dot looks the same, but the spoken description contains the
    // number.
    ShellAccessible::descriptionChanged(this);
}

QSize SidebarRow::sizeHint() const
{
    // 22 for the bar plus 6 above and below makes a height of 34.
    return {184, kBarHeight + 2 * kVerticalPadding};
}

void SidebarRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (m_selected) {
        QColor fill = BrandColor::panel2().in(this);
        fill.setAlphaF(0.6);
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
        painter.fillPath(background, fill);
    }

    const int midY = height() / 2;
    int x = 0;
    if (m_selected)
        painter.fillRect(QRect(x, midY - kBarHeight / 2, kBarWidth, kBarHeight), BrandColor::amber());
    // Advances even when no bar is drawn, so selecting a row doesn't shift its contents: the
    // symbol starts at 3 + 10 = 13 and the title at 13 + 18 + 10 = 41.
    x += kBarWidth + kGap;

    const QColor ink = m_selected ? BrandColor::text().in(this) : BrandColor::muted().in(this);
    const QRect symbolRect(x, midY - kSymbolFrame / 2, kSymbolFrame, kSymbolFrame);
    SymbolIcon::paint(painter, AppTabInfo::symbolName(m_tab), symbolRect, ink);
    x += kSymbolFrame + kGap;

    QFont font = BrandFont::system(13, m_selected ? QFont::DemiBold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(ink);
    // Keeps the title clear of the dot: 6 + 10 + 10 = 26, which at width 184 leaves 184 - 41 - 26
    // = 117 for the text.
    const int dotSpace = showsDot() ? kDotSize + kDotTrailing + kGap : 0;
    painter.drawText(QRect(x, 0, width() - x - dotSpace, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     AppTabInfo::rawValue(m_tab));

    if (hasFocus() && m_ringShown) {
        painter.setPen(QPen(BrandColor::amber(), kFocusRingWidth));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on its path, so moving in by half its width keeps the whole ring
        // inside the row.
        const qreal inset = kFocusRingWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCornerRadius, kCornerRadius);
    }

    if (showsDot()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::red());
        // Measured from the right edge: at width 184 the dot spans 168 to 174.
        painter.drawEllipse(QRectF(width() - kDotTrailing - kDotSize, midY - kDotSize / 2.0, kDotSize, kDotSize));
    }
}

void SidebarRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Acts on release, so dragging off the row before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(m_tab);
}

void SidebarRow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT clicked(m_tab);
        return;
    case Qt::Key_Up:
        Q_EMIT stepRequested(-1);
        return;
    case Qt::Key_Down:
        Q_EMIT stepRequested(1);
        return;
    default:
        // Keys not used here go to the base class, which lets them travel on to the parent.
        QWidget::keyPressEvent(event);
    }
}

void SidebarRow::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Decided once per arrival of focus. paintEvent() also tests hasFocus(), so the flag needs no
    // reset when focus leaves.
    m_ringShown = FocusRing::forFocusIn(event->reason());
    update();
}

void SidebarRow::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
