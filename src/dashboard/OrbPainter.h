#pragma once

#include "engine/OrbSimulation.h"
#include "platform/Appearance.h"

#include <QPixmap>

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

    bool fits(const OrbSimulation::Node &node, bool isSelected, Appearance now) const;
};
Sprite sprite(const TimeEntity &entity, const OrbSimulation::Node &node, bool selected, const QWidget *where);
void drawSprite(QPainter &painter, const Sprite &sprite, const TimeEntity &entity, const OrbSimulation::Node &node,
                const QPointF &center, double scale, bool selected, const QWidget *where);
}
