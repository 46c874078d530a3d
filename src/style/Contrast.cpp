/*
 * Turns each colour into a weighted sum of linearised sRGB channels, ignoring alpha, then compares
 * two such sums.
 */
#include "style/Contrast.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace Contrast {

double luminance(const QColor &color)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Argument order doesn't matter, and 0.05 keeps black from dividing by zero: white on black
    // gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}
