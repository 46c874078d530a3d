/*
 * Draws the sidebar's symbols by name and supplies its background colour. drawSymbol() looks the
 * name up in a table of small functions, moves and scales the painter to the requested place, sets
 * the pen, and lets the function draw in its 16-unit box. Those functions set no pen, brush or
 * transform themselves, so weight, colour and size are decided in one place.
 */
#include "app/SidebarTones.h"

#include "data/BrandColor.h"

#include <QHash>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace SidebarTones {

namespace {

// Each drawing works in a 16 × 16 box; the caller scales it to the symbol size.
using Drawing = std::function<void(QPainter &)>;

// Both lines end on the circle of radius 6.5: the second point lies 6.2 across and 2 down from the
// centre, about 6.5 away.
void pie(QPainter &p)
{
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 8), QPointF(8, 1.5));
    p.drawLine(QPointF(8, 8), QPointF(14.2, 10));
}

void waveform(QPainter &p)
{
    const QPointF points[] = {{1, 8.5}, {4.5, 8.5}, {6, 4}, {8.5, 13}, {10.5, 6}, {11.8, 8.5}, {15, 8.5}};
    p.drawPolyline(points, std::size(points));
}

// One full diamond with two open chevrons below it, so the lower sheets show just their front
// edges.
void stack(QPainter &p)
{
    const QPointF top[] = {{8, 1.5}, {14.5, 5}, {8, 8.5}, {1.5, 5}};
    p.drawPolygon(top, std::size(top));
    const QPointF middle[] = {{1.5, 8}, {8, 11.5}, {14.5, 8}};
    p.drawPolyline(middle, std::size(middle));
    const QPointF bottom[] = {{1.5, 11}, {8, 14.5}, {14.5, 11}};
    p.drawPolyline(bottom, std::size(bottom));
}

void dollarCircle(QPainter &p)
{
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QPainterPath s;
    s.moveTo(10.2, 5.6);
    s.cubicTo(9.6, 4.6, 6, 4.4, 5.9, 6.3);
    s.cubicTo(5.8, 8.2, 10.4, 7.6, 10.3, 9.8);
    s.cubicTo(10.2, 11.7, 6.4, 11.5, 5.7, 10.4);
    p.drawPath(s);
    p.drawLine(QPointF(8, 3.4), QPointF(8, 12.6));
}

void document(QPainter &p)
{
    const QPointF outline[] = {{3, 1.5}, {10, 1.5}, {13, 4.5}, {13, 14.5}, {3, 14.5}};
    p.drawPolygon(outline, std::size(outline));
    for (qreal y : {6.5, 9.0, 11.5})
        p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
}

void archiveBox(QPainter &p)
{
    p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
    p.drawPolyline(QPolygonF({{2.5, 6}, {2.5, 14}, {13.5, 14}, {13.5, 6}}));
    p.drawLine(QPointF(6.5, 8.5), QPointF(9.5, 8.5));
}

void stopwatch(QPainter &p)
{
    p.drawEllipse(QRectF(2, 3.5, 12, 12));
    p.drawLine(QPointF(6.5, 1), QPointF(9.5, 1));
    p.drawLine(QPointF(8, 1), QPointF(8, 3.5));
    p.drawLine(QPointF(8, 9.5), QPointF(8, 6));
    p.drawLine(QPointF(12.6, 4.4), QPointF(13.8, 3.2));
}

void gear(QPainter &p)
{
    QPainterPath outline;
    constexpr int kTeeth = 8;
    // Sixteen steps of 22.5 degrees alternate tooth (radius 6.8) and gap (5.3), each with two
    // points 0.28 of a step to either side. Step 0 gives -6.3 and 6.3 degrees, step 1 gives 16.2
    // and 28.8; the lines between them form the flanks.
    for (int i = 0; i < kTeeth * 2; ++i) {
        const qreal r = (i % 2 == 0) ? 6.8 : 5.3;
        for (qreal half : {-0.28, 0.28}) {
            const qreal a = (i + half) * M_PI / kTeeth;
            const QPointF point(8 + r * qCos(a), 8 + r * qSin(a));
            // The first point has to open the path with moveTo(); lineTo() on an empty path would
            // start from the origin.
            if (outline.elementCount() == 0)
                outline.moveTo(point);
            else
                outline.lineTo(point);
        }
    }
    outline.closeSubpath();
    p.drawPath(outline);
    p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
}

// Built on first use and unchanged afterwards, so the iterator taken in drawSymbol() stays valid.
const QHash<QString, Drawing> &drawings()
{
    static const QHash<QString, Drawing> table = {
        {QStringLiteral("chart.pie"), pie},
        {QStringLiteral("waveform.path.ecg"), waveform},
        {QStringLiteral("square.stack.3d.up"), stack},
        {QStringLiteral("dollarsign.circle"), dollarCircle},
        {QStringLiteral("doc.text"), document},
        {QStringLiteral("archivebox"), archiveBox},
        {QStringLiteral("stopwatch"), stopwatch},
        {QStringLiteral("gearshape"), gear},
    };
    return table;
}

} // namespace

const AdaptiveColor &sidebarBackground()
{
    static const AdaptiveColor c = BrandColor::adaptive(QStringLiteral("Sidebar"), 0x1E1E24, 0xE9E9EF);
    return c;
}

void drawSymbol(QPainter &painter, const QString &name, const QRectF &rect, qreal size, const QColor &color,
                bool bold)
{
    const auto found = drawings().constFind(name);
    if (found == drawings().constEnd())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A 16-pixel symbol in a 24 by 24 rectangle at the origin starts at (4, 4); scaling comes
    // after, so this offset stays in the caller's units.
    painter.translate(rect.center() - QPointF(size / 2, size / 2));
    painter.scale(size / 16, size / 16);
    // The stroke grows with the symbol, as a font's would.
    QPen pen(color, bold ? 1.9 : 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    (*found)(painter);
    painter.restore();
}

} // namespace SidebarTones
