#pragma once

#include <QEasingCurve>

namespace DashboardMotion {
// The dashboard's ease-out: a cubic Bézier through (0, 0) and (0.58, 1).
QEasingCurve easeOut();
}
