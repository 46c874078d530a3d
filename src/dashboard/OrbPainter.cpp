/*
 * Renders orbs as images that later frames only have to place. sprite() paints disc and initials
 * into a square pixmap, drawSprite() puts it on screen and strokes the ring of a selected orb
 * afresh each time. drawnBox() foretells the area an unscaled orb covers, and changedPixels()
 * turns two sets of such boxes into a repaint region. Image and box must go on sharing
 * spriteSide() and placedCorner(), or a repaint would miss pixels that were drawn.
 */
#include "dashboard/OrbPainter.h"

#include "dashboard/BloomFill.h"
#include "style/AppAppearance.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

namespace OrbPainter {

// Follows the radius between limits of 10 and 19 px: a radius of 30 gives 16.5, 10 gives 10 and 40
// gives 19.
double initialsSize(double r)
{
    return std::max(std::min(0.55 * r, 19.0), 10.0);
}

namespace {

constexpr double kRingOutset = 7;

// The image's side in device pixels: the hit square and a pixel of room each side.
int spriteSide(double hit, qreal dpr)
{
    // For hit 20 at a ratio of 1.5 this is 60 + 2 = 62 device pixels.
    return int(std::ceil(2 * hit * dpr)) + 2;
}

// Where an unscaled image of `size` goes: its corner on a whole device pixel.
QPointF placedCorner(const QPointF &center, const QSizeF &size, qreal dpr)
{
    // A 42 px image centred at 30.3 has its corner at 9.3; that becomes 9 at ratio 1 and 9.5 at
    // ratio 2, where half a unit is a whole device pixel.
    const QPointF corner = center - QPointF(size.width() / 2, size.height() / 2);
    return QPointF(std::round(corner.x() * dpr) / dpr, std::round(corner.y() * dpr) / dpr);
}

void paintRing(QPainter &painter, const TimeEntity &entity, double r, const QWidget *where)
{
    painter.setPen(QPen(entity.baseColor.in(where), 1));
    painter.setBrush(Qt::NoBrush);
    const double ring = r + kRingOutset - 0.5; // stroked inside the edge of a circle 14 px wider
    painter.drawEllipse(QPointF(0, 0), ring, ring);
}

// Disc and initials about the origin.
void paintBody(QPainter &painter, const TimeEntity &entity, const OrbSimulation::Node &node, bool selected,
               const QWidget *where)
{
    const double r = node.r;
    const QRectF disc(-r, -r, 2 * r, 2 * r);
    if (r > 0) {
        // Only an entity that is not itself an app and has at least two apps gets the bloom,
        // clipped to the disc; the others get their flat base colour.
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
    QFont font;
    font.setStyleHint(QFont::Monospace);
    font.setFamilies({QStringLiteral("monospace")});
    font.setPixelSize(std::max(1, int(std::lround(initialsSize(r)))));
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    // Scales about the orb's centre, and after the disc is painted, so only the initials grow by
    // 6%.
    if (selected)
        painter.scale(1.06, 1.06);
    const QRectF box(-node.hit, -node.hit, 2 * node.hit, 2 * node.hit);
    painter.setPen(QColor(0, 0, 0, 64));
    painter.drawText(box.translated(0, 0.5), Qt::AlignCenter, entity.initials);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, entity.initials);
}

}

// Changes of radius or hit below 0.25 px reuse the image: one made for 20 still serves 20.2 but
// not 20.25. Anything else that alters the picture, such as the entity itself, is for the caller
// to track.
bool Sprite::fits(const OrbSimulation::Node &node, bool isSelected, Appearance now, qreal nowDpr) const
{
    return std::abs(node.r - r) < 0.25 && std::abs(node.hit - hit) < 0.25 && isSelected == selected
        && now == appearance && nowDpr == dpr && !pixmap.isNull();
}

QRectF drawnBox(const OrbSimulation::Node &node, const QPointF &center, bool selected, qreal dpr)
{
    const double side = spriteSide(node.hit, dpr) / dpr;
    const QRectF image(placedCorner(center, QSizeF(side, side), dpr), QSizeF(side, side));
    if (!selected)
        return image;
    const double ring = node.r + kRingOutset + 0.5; // the stroke's outer edge and its antialiasing
    // The ring follows the exact centre, not the rounded one, so a selected orb's box changes even
    // with a move of less than a pixel.
    return image | QRectF(center.x() - ring, center.y() - ring, 2 * ring, 2 * ring);
}

// Old and new box are joined, so the place left is cleared along with the place entered. A move
// from 10–52 to 11–53 repaints 9–54, the extra pixel on each side leaving room for soft edges.
QRegion changedPixels(const QList<QRectF> &before, const QList<QRectF> &after)
{
    QRegion moved;
    for (qsizetype i = 0; i < after.size(); ++i) {
        const QRectF old = i < before.size() ? before[i] : QRectF();
        if (old != after[i])
            moved += (old | after[i]).toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    return moved;
}

Sprite sprite(const TimeEntity &entity, const OrbSimulation::Node &node, bool selected, const QWidget *where)
{
    Sprite out;
    out.r = node.r;
    out.hit = node.hit;
    out.selected = selected;
    out.appearance = AppAppearance::at(where);
    const qreal dpr = where->devicePixelRatioF();
    out.dpr = dpr;
    const int side = spriteSide(node.hit, dpr);
    out.pixmap = QPixmap(side, side);
    // Set before painting starts, so the painter works in logical units while the pixmap holds
    // device pixels.
    out.pixmap.setDevicePixelRatio(dpr);
    out.pixmap.fill(Qt::transparent);
    QPainter painter(&out.pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(side / (2 * dpr), side / (2 * dpr));
    paintBody(painter, entity, node, selected, where);
    return out;
}

void drawSprite(QPainter &painter, const Sprite &sprite, const TimeEntity &entity, const OrbSimulation::Node &node,
                const QPointF &center, double scale, bool selected, const QWidget *where)
{
    const QSizeF size = QSizeF(sprite.pixmap.size()) / sprite.pixmap.devicePixelRatio();
    // The exact comparison works because a finished glide multiplies by zero and leaves exactly 1.
    if (scale == 1.0) {
        // Unscaled, the image goes to whole device pixels and is copied, not resampled.
        painter.drawPixmap(placedCorner(center, size, sprite.pixmap.devicePixelRatio()), sprite.pixmap);
        if (selected) {
            painter.save();
            painter.translate(center);
            paintRing(painter, entity, node.r, where);
            painter.restore();
        }
        return;
    }
    painter.save();
    painter.translate(center);
    // Ring and image share one transform, so they grow and shrink together about the centre.
    painter.scale(scale, scale);
    if (selected)
        paintRing(painter, entity, node.r, where);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QPointF(-size.width() / 2, -size.height() / 2), sprite.pixmap);
    painter.restore();
}

}
