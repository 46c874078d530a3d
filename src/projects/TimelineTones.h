#pragma once

#include "models/TimelineModel.h"

#include <QColor>

// The colour of a timeline tone: blue, amber and green by status, red when overdue.
QColor timelineColor(TimelineModel::Tone tone);

// The exposed columns [first, last] of a chart `columns` wide in `colW` steps; empty
// (first > last) when nothing is exposed.
std::pair<int, int> exposedColumns(const QRect &exposed, double colW, int columns);
