#include "dashboard/OrbPainter.h"

#include "dashboard/BloomFill.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace OrbPainter {

double initialsSize(double r)
{
    return std::max(std::min(0.55 * r, 19.0), 10.0);
}

void paint(QPainter &painter, const TimeEntity &entity, const OrbSimulation::Node &node, const QPointF &center,
           double scale, bool selected, const QWidget *where)
{
    painter.save();
    painter.translate(center);
    painter.scale(scale, scale);
    const double r = node.r;
    const QRectF disc(-r, -r, 2 * r, 2 * r);
    if (r > 0) {
        if (!entity.isApp && entity.apps.size() > 1) {
            QPainterPath circle;
            circle.addEllipse(disc);
            BloomFill::paint(painter, disc, entity.apps, where, circle);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(entity.baseColor.in(where));
            painter.drawEllipse(disc);
        }
    }
    if (selected) {
        painter.setPen(QPen(entity.baseColor.in(where), 1));
        painter.setBrush(Qt::NoBrush);
        const double ring = r + 7 - 0.5; // stroked inside the edge of a circle 14 px wider
        painter.drawEllipse(QPointF(0, 0), ring, ring);
    }
    QFont font;
    font.setStyleHint(QFont::Monospace);
    font.setFamilies({QStringLiteral("monospace")});
    font.setPixelSize(std::max(1, int(std::lround(initialsSize(r)))));
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    if (selected)
        painter.scale(1.06, 1.06);
    const QRectF box(-node.hit, -node.hit, 2 * node.hit, 2 * node.hit);
    painter.setPen(QColor(0, 0, 0, 64));
    painter.drawText(box.translated(0, 0.5), Qt::AlignCenter, entity.initials);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, entity.initials);
    painter.restore();
}

}
