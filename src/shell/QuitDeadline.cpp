#include "shell/QuitDeadline.h"

#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

namespace QuitDeadline {

bool workersFinished()
{
    return QThreadPool::globalInstance()->waitForDone(kWorkerWaitMs);
}

int finish(int exitCode)
{
    if (workersFinished())
        return exitCode;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

}
