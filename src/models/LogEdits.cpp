#include "models/LogEdits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>

namespace LogEdits {

namespace {
std::atomic<bool> &inPlaceFlag()
{
    static std::atomic<bool> flag{false};
    return flag;
}
} // namespace

void Activity::started()
{
    if (m_running++ == 0)
        Q_EMIT busyChanged(true);
}

void Activity::ended()
{
    if (--m_running == 0)
        Q_EMIT busyChanged(false);
}

Activity &activity()
{
    static Activity activity;
    return activity;
}

QThreadPool &pool()
{
    // One thread: the actions apply in the order they were asked for.
    static QThreadPool *edits = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *edits;
}

bool inPlace()
{
    return inPlaceFlag().load();
}

void setInPlaceForTesting(bool on)
{
    inPlaceFlag().store(on);
}

void waitForTesting()
{
    pool().waitForDone();
    // The results are handed back through the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace LogEdits
