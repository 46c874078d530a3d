/*
 * Spreads the brand colours across a rectangle, reversed for right-to-left layouts.
 */
#include "style/BrandGradient.h"

#include "style/BrandColor.h"

namespace BrandGradient {

const QList<QColor> &stops()
{
    static const QList<QColor> colours{BrandColor::amber(), BrandColor::green(), BrandColor::blue(),
                                       BrandColor::purple()};
    return colours;
}

QLinearGradient linear(const QRectF &rect, Qt::LayoutDirection direction)
{
    const bool rtl = direction == Qt::RightToLeft;
    QLinearGradient gradient(rtl ? rect.topRight() : rect.topLeft(), rtl ? rect.topLeft() : rect.topRight());
    const QList<QColor> &colours = stops();
    // Four stops land at 0, 1/3, 2/3 and 1; dividing by the size minus one needs at least two
    // colours in the list.
    for (qsizetype i = 0; i < colours.size(); ++i)
        gradient.setColorAt(qreal(i) / qreal(colours.size() - 1), colours[i]);
    return gradient;
}

}
