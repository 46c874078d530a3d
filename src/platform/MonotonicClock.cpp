/*
 * Serves seconds from std::chrono::steady_clock, whose epoch is arbitrary: only the difference
 * between two readings means anything.
 */
#include "platform/MonotonicClock.h"

#include <chrono>

namespace {

class SteadyClock : public MonotonicClock
{
public:
    double seconds() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

}

MonotonicClock &MonotonicClock::linuxBackend()
{
    static SteadyClock clock;
    return clock;
}
