#pragma once

class QColor;

// The WCAG contrast ratio of two opaque colours, 1 (none) to 21 (black on white):
// a control's edge and a focus mark need 3 against what they meet.
namespace Contrast {

inline constexpr double kNonText = 3.0;

double luminance(const QColor &color);
double ratio(const QColor &a, const QColor &b);

}
