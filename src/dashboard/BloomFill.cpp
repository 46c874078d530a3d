/*
 * Paints a project's area from its list of app shares. The first app gives a solid base and each
 * later app lays a radial gradient over it, placed at the matching entry of the centre list. The
 * unit centres are scaled to whatever area is being painted, so the same pattern fits a bar of any
 * shape.
 */
#include "dashboard/BloomFill.h"

#include "style/BrandColor.h"

#include <QPainter>
#include <QPainterPath>

namespace ProjectAppearance {

QList<QPointF> centers(int secondaryCount)
{
    switch (secondaryCount) {
    case 0: return {};
    case 1: return {{0.82, 0.78}};
    case 2: return {{0.85, 0.20}, {0.30, 0.90}};
    case 3: return {{0.90, 0.18}, {0.82, 0.88}, {0.10, 0.80}};
    default: break;
    }
    static const QPointF cycle[] = {{0.88, 0.20}, {0.85, 0.82}, {0.18, 0.86},
                                    {0.12, 0.22}, {0.50, 0.92}, {0.92, 0.52}};
    QList<QPointF> out;
    // From four further apps on, the six points are reused in turn: the seventh app gets the same
    // point as the first.
    for (int i = 0; i < secondaryCount; ++i)
        out.append(cycle[i % 6]);
    return out;
}

} // namespace ProjectAppearance

namespace BloomFill {

QRadialGradient bloom(const QRectF &area, const QPointF &unitCenter, const QColor &color)
{
    const QPointF center(area.left() + unitCenter.x() * area.width(), area.top() + unitCenter.y() * area.height());
    // The radius follows the longer side: an area of 200 by 100 gives 156 px, and the colour has
    // faded out at 62% of that, about 97 px from the centre.
    QRadialGradient gradient(center, 0.78 * std::max(area.width(), area.height()));
    QColor faded = color;
    faded.setAlphaF(color.alphaF() * 0.65);
    QColor clear = color;
    clear.setAlphaF(0);
    gradient.setColorAt(0.0, color);
    gradient.setColorAt(0.12, color);
    gradient.setColorAt(0.32, faded);
    gradient.setColorAt(0.62, clear);
    gradient.setColorAt(1.0, clear);
    return gradient;
}

void paint(QPainter &painter, const QRectF &area, const QList<AppShare> &apps, const QObject *where,
           const QPainterPath &clip)
{
    painter.save();
    if (!clip.isEmpty())
        painter.setClipPath(clip, Qt::IntersectClip);
    painter.fillRect(area, apps.isEmpty() ? BrandColor::hint().in(where) : apps.first().color.in(where));
    // The first app is the base and needs no centre; the lower bound keeps an empty list from
    // asking for -1 centres.
    const QList<QPointF> centres = ProjectAppearance::centers(int(std::max<qsizetype>(apps.size() - 1, 0)));
    for (int i = 1; i < apps.size(); ++i) {
        const QPointF unit = centres.value(i - 1, QPointF(0.5, 0.5));
        painter.fillRect(area, bloom(area, unit, apps[i].color.in(where)));
    }
    painter.restore();
}

} // namespace BloomFill
