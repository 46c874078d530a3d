#pragma once

#include <QtGlobal>
#include <limits>

// Sums of durations read from files: a hostile value must clamp the total, not
// overflow it.
inline qint64 addSaturating(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}
