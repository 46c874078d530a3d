/*
 * Turns a symbol name into vector strokes and fills on a caller's painter. draw() sets up the
 * scale and a shared 1.4-unit pen, then picks a helper by exact name; names without one go to
 * circled(), which reads the mark inside the ring from the name's first part. The helpers change
 * pen, brush and composition mode freely and rely on the save and restore in draw() to undo it.
 */
#include "app/MenuBarSymbols.h"

#include <QPainter>
#include <QPainterPath>

namespace MenuBarSymbols {

namespace {

// Everything is drawn on a 16-unit grid and scaled to the requested size.
constexpr qreal kGrid = 16.0;
// With the 1.4 stroke centred on it, the ring covers 1.05 to 14.95 and stays inside the grid.
const QRectF kRing(1.75, 1.75, 12.5, 12.5);

// Draws the mark that sits inside a ring or disc; a name that matches no branch draws nothing,
// which leaves the ring or disc plain.
void inner(QPainter &p, const QString &mark, const QColor &ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (mark == QLatin1String("pause")) {
        p.drawRoundedRect(QRectF(5.6, 5, 1.6, 6), 0.5, 0.5);
        p.drawRoundedRect(QRectF(8.8, 5, 1.6, 6), 0.5, 0.5);
    } else if (mark == QLatin1String("play")) {
        QPainterPath tri;
        tri.moveTo(6.5, 5);
        tri.lineTo(11, 8);
        tri.lineTo(6.5, 11);
        tri.closeSubpath();
        p.drawPath(tri);
    } else if (mark == QLatin1String("record") || mark == QLatin1String("largecircle")) {
        p.drawEllipse(QPointF(8, 8), 3.2, 3.2);
    } else if (mark == QLatin1String("stop")) {
        p.drawRoundedRect(QRectF(5.5, 5.5, 5, 5), 0.8, 0.8);
    } else if (mark == QLatin1String("exclamationmark")) {
        p.drawRoundedRect(QRectF(7.25, 4.2, 1.5, 4.8), 0.7, 0.7);
        p.drawEllipse(QPointF(8, 11.2), 0.95, 0.95);
    } else if (mark == QLatin1String("arrowshape")) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath arrow;
        arrow.moveTo(7, 5.2);
        arrow.lineTo(4.8, 7.4);
        arrow.lineTo(7, 9.6);
        arrow.moveTo(5, 7.4);
        arrow.cubicTo(9, 7.4, 11.2, 8, 11.2, 11);
        p.drawPath(arrow);
    }
}

// For pause.circle.fill the mark is pause and the disc is filled; for pause.circle the same mark
// goes inside an outline. Names starting with largecircle keep the outline even when they end in
// .fill.
void circled(QPainter &p, const QString &name, const QColor &tint, const QPen &line)
{
    const bool filled = name.endsWith(QLatin1String(".fill")) && !name.startsWith(QLatin1String("largecircle"));
    const QString mark = name.section(QLatin1Char('.'), 0, 0);
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        // Grown by half the stroke width, so the disc reaches as far as the outlined ring.
        p.drawEllipse(kRing.adjusted(-0.7, -0.7, 0.7, 0.7));
        // The mark is cut out of the disc.
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        // DestinationOut looks at the source's alpha alone, so opaque black erases fully and its
        // colour does not show; the target needs an alpha channel for the hole to be transparent.
        inner(p, mark, Qt::black);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kRing);
    if (mark != QLatin1String("circle"))
        inner(p, mark, tint);
}

void stopwatch(QPainter &p, const QColor &tint, const QPen &line, bool filled)
{
    const QRectF face(2.5, 3.5, 11, 11);
    p.setPen(line);
    p.setBrush(filled ? QBrush(tint) : QBrush(Qt::NoBrush));
    p.drawEllipse(face);
    p.drawLine(QPointF(6.5, 1.2), QPointF(9.5, 1.2));
    p.drawLine(QPointF(8, 1.2), QPointF(8, 3.5));
    p.drawLine(QPointF(12.6, 3.6), QPointF(13.6, 4.6));
    // On a filled face the hand is cut out as in circled(), so it needs an opaque pen whatever the
    // tint's alpha.
    p.setPen(filled ? QPen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap) : line);
    if (filled)
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.drawLine(QPointF(8, 9), QPointF(8, 6));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void zzz(QPainter &p, const QPen &line)
{
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    auto z = [&p](qreal x, qreal y, qreal s) {
        p.drawPolyline(QPolygonF{QPointF(x, y), QPointF(x + s, y), QPointF(x, y + s), QPointF(x + s, y + s)});
    };
    z(1.5, 9.2, 5.2);
    z(8.2, 5, 3.8);
    z(12.6, 1.6, 2.4);
}

void stack(QPainter &p, const QPen &line)
{
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 6.5, 12, 8), 1.6, 1.6);
    p.drawLine(QPointF(3.5, 4.2), QPointF(12.5, 4.2));
    p.drawLine(QPointF(5, 1.9), QPointF(11, 1.9));
}

void gear(QPainter &p, const QColor &tint, const QPen &line)
{
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 4.4, 4.4);
    p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
    p.setPen(QPen(tint, 2.0, Qt::SolidLine, Qt::RoundCap));
    // Eight short strokes 45 degrees apart; save and restore start each turn from the upright
    // grid, so the angles do not add up.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(0, -5.4), QPointF(0, -6.6));
        p.restore();
    }
}

void heart(QPainter &p, const QPen &line)
{
    // The right half mirrors the left around x = 8, and the last curve returns to the starting
    // point, so the outline closes by itself.
    QPainterPath path;
    path.moveTo(8, 13.6);
    path.cubicTo(2.2, 9.6, 1.2, 6.8, 2.4, 4.6);
    path.cubicTo(3.8, 2.2, 7, 2.4, 8, 5);
    path.cubicTo(9, 2.4, 12.2, 2.2, 13.6, 4.6);
    path.cubicTo(14.8, 6.8, 13.8, 9.6, 8, 13.6);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void power(QPainter &p, const QPen &line)
{
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    // Starts at 125 degrees and sweeps 290 counterclockwise to 415, which is 55, leaving a
    // 70-degree gap at the top for the bar.
    p.drawArc(QRectF(2.5, 3, 11, 11), 125 * 16, 290 * 16);
    p.drawLine(QPointF(8, 1.8), QPointF(8, 7.6));
}

} // namespace

void draw(QPainter &p, const QString &name, const QColor &tint, int size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // At size 24 the factor is 1.5, so the 1.4 pen becomes 2.1 logical pixels wide.
    p.scale(size / kGrid, size / kGrid);
    const QPen line(tint, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (name == QLatin1String("stopwatch") || name == QLatin1String("stopwatch.fill"))
        stopwatch(p, tint, line, name.endsWith(QLatin1String(".fill")));
    else if (name == QLatin1String("zzz"))
        zzz(p, line);
    else if (name == QLatin1String("rectangle.stack"))
        stack(p, line);
    else if (name == QLatin1String("gearshape"))
        gear(p, tint, line);
    else if (name == QLatin1String("heart"))
        heart(p, line);
    else if (name == QLatin1String("power"))
        power(p, line);
    else
        circled(p, name, tint, line);
    p.restore();
}

} // namespace MenuBarSymbols
