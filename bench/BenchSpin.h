#pragma once

#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

// Threads that keep cores busy while something else is measured, as other programs
// would on a loaded machine. They spin from construction to destruction.
class BenchSpin
{
public:
    explicit BenchSpin(int threads)
    {
        for (int i = 0; i < threads; ++i) {
            m_threads.emplace_back(QThread::create([this] {
                volatile quint64 n = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    n = n + 1;
            }));
            m_threads.back()->start();
        }
    }
    ~BenchSpin()
    {
        m_stop = true;
        for (auto &t : m_threads)
            t->wait();
    }
    BenchSpin(const BenchSpin &) = delete;
    BenchSpin &operator=(const BenchSpin &) = delete;

    // Every core but one, of the cores this process may run on.
    static int defaultThreads() { return qMax(0, QThread::idealThreadCount() - 1); }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::unique_ptr<QThread>> m_threads;
};
