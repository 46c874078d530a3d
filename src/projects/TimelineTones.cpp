/*
 * Maps tones to brand colours and an exposed rectangle to the month columns it touches.
 */
#include "projects/TimelineTones.h"

#include "style/BrandColor.h"

#include <QRect>
#include <algorithm>
#include <cmath>

QColor timelineColor(TimelineModel::Tone tone)
{
    switch (tone) {
    case TimelineModel::Tone::upcoming: return BrandColor::blue();
    case TimelineModel::Tone::inProgress: return BrandColor::amber();
    case TimelineModel::Tone::completed: return BrandColor::green();
    case TimelineModel::Tone::overdue: return BrandColor::red();
    }
    return BrandColor::blue();
}

// Both ends are inclusive, and {0, -1} means none. With 12 columns of 40, pixels 100 to 199 give 2
// to 5: an edge that just touches a column includes it.
std::pair<int, int> exposedColumns(const QRect &exposed, double colW, int columns)
{
    if (colW <= 0 || columns <= 0 || exposed.isEmpty())
        return {0, -1};
    const int first = std::max(0, int(std::floor(exposed.left() / colW)));
    const int last = std::min(columns - 1, int(std::floor((exposed.right() + 1) / colW)));
    return {first, last};
}
