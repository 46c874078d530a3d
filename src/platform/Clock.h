#pragma once

#include <QDateTime>
#include <functional>

// The one source of "now" for every store and model, so that tests can pin time
// with millisecond precision instead of racing the wall clock.
class Clock
{
public:
    static QDateTime now();
    static qint64 nowMs();
    static double nowSeconds(); // Unix seconds with a fraction

    using Source = std::function<qint64()>; // milliseconds since the epoch
    static void setSourceForTesting(Source source); // empty: back to the system clock
};
