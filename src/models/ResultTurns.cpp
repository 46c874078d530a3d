#include "models/ResultTurns.h"

#include <QCoreApplication>
#include <deque>

namespace ResultTurns {
namespace {

struct Waiting
{
    std::weak_ptr<void> owner;
    std::function<void()> apply;
};

// The UI thread's alone: workers never apply.
struct Queue
{
    std::deque<Waiting> waiting;
    bool turnTaken = false;
};

Queue &queue()
{
    static Queue q;
    return q;
}

void nextTurn();

// An event posted while the posted events are being delivered waits for the next
// round of them: the paint and the timers of this turn come first.
void postNextTurn()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &nextTurn, Qt::QueuedConnection);
}

void nextTurn()
{
    Queue &q = queue();
    while (!q.waiting.empty()) {
        Waiting next = std::move(q.waiting.front());
        q.waiting.pop_front();
        if (next.owner.expired())
            continue;
        next.apply();
        postNextTurn();
        return;
    }
    q.turnTaken = false;
}

} // namespace

void take(std::weak_ptr<void> owner, std::function<void()> apply)
{
    if (!QCoreApplication::instance()) {
        apply();
        return;
    }
    Queue &q = queue();
    if (q.turnTaken) {
        q.waiting.push_back({std::move(owner), std::move(apply)});
        return;
    }
    q.turnTaken = true;
    apply();
    postNextTurn();
}

} // namespace ResultTurns
