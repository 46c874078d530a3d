/*
 * Gives worker pools one shared time limit at exit.
 */
#include "shell/QuitDeadline.h"

#include <QDeadlineTimer>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

namespace QuitDeadline {

bool workersFinished(const QList<QThreadPool *> &pools)
{
    const QDeadlineTimer deadline(kWorkerWaitMs);
    // The pools share one budget: if the first takes 200 ms, the second gets about 50.
    for (QThreadPool *pool : pools)
        if (!pool->waitForDone(int(deadline.remainingTime())))
            return false;
    return true;
}

int finish(int exitCode, const QList<QThreadPool *> &pools)
{
    if (workersFinished(pools))
        return exitCode;
    // _Exit skips stdio's own flush, so buffered output is written first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

}
