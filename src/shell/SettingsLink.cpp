/*
 * Paints a clickable row, a gear symbol followed by a label, and turns a left click or an
 * activating key into the one signal openSettings(). It keeps no page or window itself; whoever
 * connects to the signal decides what opens.
 */
#include "shell/SettingsLink.h"

#include "kit/FocusRing.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kSymbolSize = 14;
constexpr int kGap = 8;
}

SettingsLink::SettingsLink(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Settings"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SettingsLink::sizeHint() const
{
    return {168, 18};
}

void SettingsLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = BrandColor::muted().in(this);
    // Centred by height: in the hinted 18 pixels the symbol starts at (18 - 14) / 2 = 2, and the
    // text at x = 14 + 8 = 22.
    const QRect symbolRect(0, (height() - kSymbolSize) / 2, kSymbolSize, kSymbolSize);
    SymbolIcon::paint(painter, QStringLiteral("gearshape"), symbolRect, ink);
    painter.setFont(BrandFont::body());
    painter.setPen(ink);
    const int x = kSymbolSize + kGap;
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Settings"));
    if (hasFocus() && m_ringShown) {
        painter.setPen(QPen(BrandColor::amber(), 2));
        // Without this the ring's shape would be filled with whatever brush is set.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void SettingsLink::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // dragging off the row before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT openSettings();
}

void SettingsLink::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        Q_EMIT openSettings();
    else
        QWidget::keyPressEvent(event);
}

void SettingsLink::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_ringShown = FocusRing::forFocusIn(event->reason());
    update();
}

void SettingsLink::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
