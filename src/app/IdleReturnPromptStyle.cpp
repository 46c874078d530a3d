#include "app/IdleReturnPromptStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace IdleReturnPromptStyle {

namespace {

bool isDark(const QWidget *where)
{
    const QPalette palette = where ? where->palette() : QPalette();
    return palette.color(QPalette::Window).lightness() < 128;
}

const QColor kAmber(0xD9A03C);
const QColor kGreen(0x30D158);
const QColor kBlue(0x0A84FF);
const QColor kPurple(0xBF5AF2);
const QColor kRed(0xFF453A);

} // namespace

QColor color(Color token, const QWidget *where)
{
    const bool dark = isDark(where);
    switch (token) {
    case Color::Bg: return dark ? QColor(0x18181C) : QColor(0xF2F2F7);
    case Color::Panel: return dark ? QColor(0x1E1E24) : QColor(0xFFFFFF);
    case Color::Text: return dark ? QColor(0xF2F2F7) : QColor(0x1C1C1E);
    case Color::Muted: return dark ? QColor(0x8E8E93) : QColor(0x6C6C70);
    case Color::Amber: return kAmber;
    case Color::Red: return kRed;
    }
    return kAmber;
}

QFont font(Font token)
{
    QFont f(QStringLiteral("Inter"));
    f.setStyleHint(QFont::SansSerif);
    switch (token) {
    case Font::H1: f.setPixelSize(18); f.setWeight(QFont::DemiBold); break;
    case Font::H2: f.setPixelSize(14); f.setWeight(QFont::DemiBold); break;
    case Font::Body: f.setPixelSize(12); break;
    case Font::Caption: f.setPixelSize(11); break;
    }
    return f;
}

void paintGradientBar(QPainter &painter, const QRectF &rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    const QColor stops[] = {kAmber, kGreen, kBlue, kPurple};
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
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(-5, -2, 10, 10), 3.5, 3.5);
    const qreal fingerTops[] = {-8.5, -10, -9.5, -7.5};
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
    painter.drawArc(QRectF(1.5, 2, 7, 7), 100 * 16, 70 * 16);
    painter.drawArc(QRectF(15.5, 15, 7, 7), -80 * 16, 70 * 16);
    painter.restore();
}

} // namespace IdleReturnPromptStyle
