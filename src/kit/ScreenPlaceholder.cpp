/*
 * Paints a plain background with the title in its top left corner, using no child widgets.
 */
#include "kit/ScreenPlaceholder.h"

#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>

namespace {
constexpr int kMargin = 28;
}

ScreenPlaceholder::ScreenPlaceholder(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    // Qt no longer clears the background first, so paintEvent() has to cover the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScreenPlaceholder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::bg().in(this));
    painter.setFont(BrandFont::title());
    painter.setPen(BrandColor::text().in(this));
    painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignLeft | Qt::AlignTop, m_title);
}
