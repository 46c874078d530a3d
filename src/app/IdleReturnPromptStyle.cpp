/*
 * Paints two decorations straight onto a caller's painter, with the shapes given in code. The hand
 * is built as one path in a local grid, and pairs of save and restore keep its transforms, pen and
 * brush from reaching the caller.
 */
#include "app/IdleReturnPromptStyle.h"

#include "data/BrandColor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace IdleReturnPromptStyle {

void paintGradientBar(QPainter &painter, const QRectF &rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    const QColor stops[] = {BrandColor::amber(), BrandColor::green(), BrandColor::blue(), BrandColor::purple()};
    // Four colours need three equal gaps: the stops fall at 0, 1/3, 2/3 and 1.
    for (int i = 0; i < 4; ++i)
        gradient.setColorAt(i / 3.0, stops[i]);
    painter.fillRect(rect, gradient);
}

void paintWavingHand(QPainter &painter, const QRectF &rect, const QColor &tint)
{
    // Drawn on a 24-unit grid: a palm with four raised fingers and a thumb,
    // tilted as if waving, and two motion strokes beside it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 24.0, rect.height() / 24.0);

    painter.save();
    painter.translate(13, 13);
    painter.rotate(-18);
    QPainterPath hand;
    // The fingers and thumb overlap the palm; the default odd-even fill would leave holes there.
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(-5, -2, 10, 10), 3.5, 3.5);
    const qreal fingerTops[] = {-8.5, -10, -9.5, -7.5};
    // The height makes each finger end at y 4.5, inside the palm: a top of -8.5 gives 13, and -8.5
    // + 13 = 4.5.
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRect(QRectF(-5 + i * 2.6, fingerTops[i], 2.2, 10.5 - fingerTops[i] - 6), 1.1, 1.1);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-1.2, -6, 2.4, 7.5), 1.2, 1.2);
    hand.addPath(QTransform().translate(-3.8, 4).rotate(-38).map(thumb));
    painter.fillPath(hand, tint);
    painter.restore();

    QPen stroke(tint, 1.4, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    // drawArc() counts in sixteenths of a degree, counterclockwise from three o'clock.
    painter.drawArc(QRectF(1.5, 2, 7, 7), 100 * 16, 70 * 16);
    painter.drawArc(QRectF(15.5, 15, 7, 7), -80 * 16, 70 * 16);
    painter.restore();
}

} // namespace IdleReturnPromptStyle
