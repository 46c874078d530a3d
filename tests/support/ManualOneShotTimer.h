#pragma once

#include "platform/OneShotTimer.h"

#include <utility>

// A wait that ends only when the test says so.
class ManualOneShotTimer : public OneShotTimer
{
public:
    void start(int ms, std::function<void()> onTimeout) override
    {
        ++starts;
        lastMs = ms;
        m_onTimeout = std::move(onTimeout);
    }
    void stop() override { m_onTimeout = nullptr; }

    bool waiting() const { return bool(m_onTimeout); }
    // Ends the wait as its time running out would; does nothing when none is pending.
    void elapse()
    {
        if (auto fire = std::exchange(m_onTimeout, nullptr))
            fire();
    }

    int starts = 0;
    int lastMs = 0;

private:
    std::function<void()> m_onTimeout;
};
