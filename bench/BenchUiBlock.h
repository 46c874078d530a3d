#pragma once

#include <functional>

// How long the UI thread could not serve its event loop: the longest gap between the
// ticks of a 1 ms timer on the calling thread, from `start` until the `finished` it
// is handed is called. The kernel's account of the thread
// (/proc/thread-self/schedstat) splits that gap into the thread's own work and the
// time it was ready to run but waited for a CPU; the rest of it the thread slept.
struct UiBlock
{
    double ms = 0;
    double runningMs = 0; // of the longest gap: on a CPU
    double waitingMs = 0; // of the longest gap: runnable, with no CPU for it
    double longestApplyMs = 0; // the longest a model took to apply a result

    // Keeps the longer gap with its split, and the longer apply.
    void keepLonger(const UiBlock &other);
};

UiBlock measureUiBlock(const std::function<void(std::function<void()> finished)> &start);
