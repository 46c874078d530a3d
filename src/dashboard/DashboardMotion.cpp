/*
 * Builds an easing curve that starts fast and slows to a stop.
 */
#include "dashboard/DashboardMotion.h"

#include <QPointF>

namespace DashboardMotion {

QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

}
