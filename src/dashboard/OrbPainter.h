#pragma once

#include "engine/OrbSimulation.h"
#include "platform/Appearance.h"

#include <QPixmap>
#include <QRegion>

class QPainter;
class QWidget;

// One orb: the disc (flat, or the bloom of a project mixing apps), the ring of the
// selected one, and the initials in white over a faint shadow.
namespace OrbPainter {
// The initials' pixel size for a disc of radius r.
double initialsSize(double r);
// The disc and initials of one orb drawn once into an image 2 × hit wide, so a
// frame only places images; rebuilt when the radius, the selection or the
// appearance changes.
struct Sprite
{
    QPixmap pixmap;
    double r = -1;
    double hit = -1;
    bool selected = false;
    Appearance appearance = Appearance::light;
    qreal dpr = 0;

    bool fits(const OrbSimulation::Node &node, bool isSelected, Appearance now, qreal nowDpr) const;
};
Sprite sprite(const TimeEntity &entity, const OrbSimulation::Node &node, bool selected, const QWidget *where);
// Everything an unscaled orb at `center` puts on screen (the image placed on whole
// device pixels, and the ring of a selected orb). Two equal boxes draw the same pixels.
QRectF drawnBox(const OrbSimulation::Node &node, const QPointF &center, bool selected, qreal dpr);
// The pixels to repaint when the orbs drawn in the boxes `before` are drawn in `after`
// (the same orbs in the same order; an orb new in `after` has no box before).
QRegion changedPixels(const QList<QRectF> &before, const QList<QRectF> &after);
void drawSprite(QPainter &painter, const Sprite &sprite, const TimeEntity &entity, const OrbSimulation::Node &node,
                const QPointF &center, double scale, bool selected, const QWidget *where);
}
