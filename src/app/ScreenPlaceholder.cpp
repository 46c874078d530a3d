/*
 * Fills its area with one colour and writes the screen's title in the top left corner, inside a
 * fixed margin.
 */
#include "app/ScreenPlaceholder.h"

#include "app/SidebarTones.h"

#include <QPainter>

namespace {
constexpr int kMargin = 28;
}

ScreenPlaceholder::ScreenPlaceholder(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    // Qt no longer clears the background, so paintEvent() must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScreenPlaceholder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SidebarTones::bg(this));
    painter.setFont(SidebarTones::title());
    painter.setPen(SidebarTones::text(this));
    painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignLeft | Qt::AlignTop, m_title);
}
