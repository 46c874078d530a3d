#pragma once

#include <functional>
#include <memory>

// Calls back once, a while from now, on the owner's thread. Starting again replaces
// the wait and its callback, so only the latest one can ever run. The program waits
// on a QTimer; a test hands in a timer of its own and says when the time is up.
class OneShotTimer
{
public:
    virtual ~OneShotTimer() = default;
    virtual void start(int ms, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;

    static std::unique_ptr<OneShotTimer> qtTimer();
};
