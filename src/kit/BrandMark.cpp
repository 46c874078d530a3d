/*
 * Paints the symbol and the name beside it straight onto the widget, looking up the colours at
 * each paint, so a repaint is enough to change them.
 */
#include "kit/BrandMark.h"

#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>

namespace {
constexpr int kSymbolSize = 22;
constexpr int kGap = 8;
}

BrandMark::BrandMark(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize BrandMark::sizeHint() const
{
    return {168, kSymbolSize};
}

void BrandMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred vertically: in a row 30 high the symbol starts at (30 - 22) / 2 = 4.
    const QRect symbolRect(0, (height() - kSymbolSize) / 2, kSymbolSize, kSymbolSize);
    SymbolIcon::paint(painter, QStringLiteral("stopwatch"), symbolRect, BrandColor::amber());
    painter.setFont(BrandFont::bodyBold());
    painter.setPen(BrandColor::muted().in(this));
    // The text starts at 22 + 8 = 30 and gets the width that remains.
    const int x = kSymbolSize + kGap;
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Hourloom"));
}
