#pragma once

#include "engine/OrbSimulation.h"

class QPainter;
class QWidget;

// One orb: the disc (flat, or the bloom of a project mixing apps), the ring of the
// selected one, and the initials in white over a faint shadow.
namespace OrbPainter {
// The initials' pixel size for a disc of radius r.
double initialsSize(double r);
void paint(QPainter &painter, const TimeEntity &entity, const OrbSimulation::Node &node, const QPointF &center,
           double scale, bool selected, const QWidget *where);
}
