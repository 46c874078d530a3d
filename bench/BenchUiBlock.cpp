/*
 * Measures how long the calling thread leaves its event loop unserved. Each tick of a 1 ms timer
 * runs a lap that compares the wall clock and the scheduler's counters with those of the lap
 * before and keeps the longest gap. Meanwhile a message handler reads apply times out of the
 * timing log. The handler, the filter rules and the two globals belong to the whole process, so
 * two measurements must not overlap.
 */
#include "BenchUiBlock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

struct ThreadClock
{
    qint64 runningNs = 0;
    qint64 waitingNs = 0;
};

// This thread's time on a CPU and waiting for one, as the scheduler counts it.
class SchedStat
{
public:
    // The path is resolved on opening, so the numbers stay those of the thread that built the
    // object.
    SchedStat() : m_fd(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~SchedStat()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SchedStat(const SchedStat &) = delete;
    SchedStat &operator=(const SchedStat &) = delete;

    ThreadClock now() const
    {
        char text[96] = {};
        long long running = 0;
        long long waiting = 0;
        // Reading at offset 0 gets fresh text each time without a seek; a failed read counts as
        // zeros.
        if (m_fd < 0 || ::pread(m_fd, text, sizeof text - 1, 0) <= 0
            || std::sscanf(text, "%lld %lld", &running, &waiting) != 2)
            return {};
        return {running, waiting};
    }

private:
    int m_fd;
};

// The longest apply, from the timing log's "result applied in N us" that every
// model's worker results go through.
qint64 g_longestApplyUs = 0;
QtMessageHandler g_previous = nullptr;

void keepApply(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QString prefix = QStringLiteral("result applied in ");
    if (qstrcmp(context.category, "hourloom.timing") != 0) {
        if (g_previous)
            g_previous(type, context, message);
        return;
    }
    if (message.startsWith(prefix))
        g_longestApplyUs = std::max(g_longestApplyUs, message.mid(prefix.size()).section(u' ', 0, 0).toLongLong());
}

} // namespace

void UiBlock::keepLonger(const UiBlock &other)
{
    if (other.ms > ms) {
        ms = other.ms;
        runningMs = other.runningMs;
        waitingMs = other.waitingMs;
    }
    longestApplyMs = std::max(longestApplyMs, other.longestApplyMs);
}

UiBlock measureUiBlock(const std::function<void(std::function<void()> finished)> &start)
{
    QLoggingCategory::setFilterRules(QStringLiteral("hourloom.timing.debug=true"));
    g_previous = qInstallMessageHandler(keepApply);
    g_longestApplyUs = 0;

    const SchedStat stat;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QElapsedTimer clock;
    qint64 last = 0;
    ThreadClock lastClock;
    UiBlock block;
    const auto lap = [&] {
        const qint64 now = clock.nsecsElapsed();
        const ThreadClock thread = stat.now();
        if (double(now - last) / 1e6 > block.ms) {
            block.ms = double(now - last) / 1e6;
            block.runningMs = double(thread.runningNs - lastClock.runningNs) / 1e6;
            block.waitingMs = double(thread.waitingNs - lastClock.waitingNs) / 1e6;
        }
        last = now;
        lastClock = thread;
    };
    QObject::connect(&tick, &QTimer::timeout, &loop, lap);
    lastClock = stat.now();
    clock.start();
    tick.start();
    bool done = false;
    start([&] {
        done = true;
        loop.quit();
    });
    // `start` may call back before it returns. Quitting a loop that is not running yet does
    // nothing, so exec() would then never end.
    if (!done)
        loop.exec();
    // Counts the stretch since the last tick, or the whole run when no tick was served.
    lap();

    qInstallMessageHandler(g_previous);
    QLoggingCategory::setFilterRules(QString());
    block.longestApplyMs = double(g_longestApplyUs) / 1e3;
    return block;
}
