#pragma once

#include <atomic>

// Process-wide access to one platform layer. `shared()` gives the Linux backend
// unless a test has put a fake in its place; the slot is atomic because some
// layers are reached from worker threads.
template <typename Layer>
class PlatformLayer
{
public:
    static Layer &shared()
    {
        Layer *replacement = slot().load();
        return replacement ? *replacement : Layer::linuxBackend();
    }
    // nullptr puts the Linux backend back.
    static void setSharedForTesting(Layer *layer) { slot().store(layer); }

private:
    static std::atomic<Layer *> &slot()
    {
        static std::atomic<Layer *> s{nullptr};
        return s;
    }
};
