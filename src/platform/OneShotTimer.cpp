/*
 * Puts a single-shot QTimer behind the timer interface and keeps the callback beside it. Starting
 * stores the callback and restarts the countdown, and a timeout empties the slot before calling.
 */
#include "platform/OneShotTimer.h"

#include <QTimer>

namespace {

class QtOneShotTimer final : public OneShotTimer
{
public:
    QtOneShotTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Taken out first: the callback may start the next wait.
            if (auto fire = std::exchange(m_onTimeout, nullptr))
                fire();
        });
    }

    void start(int ms, std::function<void()> onTimeout) override
    {
        m_onTimeout = std::move(onTimeout);
        m_timer.start(ms);
    }

    void stop() override
    {
        m_timer.stop();
        // Also releases whatever the callback had captured.
        m_onTimeout = nullptr;
    }

private:
    QTimer m_timer;
    std::function<void()> m_onTimeout;
};

} // namespace

std::unique_ptr<OneShotTimer> OneShotTimer::qtTimer()
{
    return std::make_unique<QtOneShotTimer>();
}
