#pragma once

#include "platform/PlatformLayer.h"

// Seconds on a clock that only moves forward and ignores changes of the wall
// clock; animations and frame pacing are timed on it.
class MonotonicClock : public PlatformLayer<MonotonicClock>
{
public:
    virtual ~MonotonicClock() = default;
    virtual double seconds() const = 0;

    static MonotonicClock &linuxBackend();
};
