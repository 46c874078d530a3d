#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>

// The actions that rewrite the session log run here: on a worker of their own, one at
// a time and in the order they were asked for. Reading, editing and writing back a
// heavy user's log takes over half a second, which the UI thread must never spend;
// the screen that asked shows its waiting state meanwhile. An action runs whole on
// the worker, its files and its log edit in one batch (a batch belongs to its
// thread), and must hold only values of its own. Its result comes back on the UI
// thread to the object that asked, unless that object is gone by then; the files are
// written all the same.
namespace LogEdits {

QThreadPool &pool();

// Tests run the actions at once, on the calling thread, unless they ask otherwise.
bool inPlace();
void setInPlaceForTesting(bool inPlace);
// Waits until every action asked for so far has run, its result handed back included.
void waitForTesting();

template<typename Result>
void run(QObject *context, std::function<Result()> work, std::function<void(Result)> done)
{
    if (inPlace()) {
        done(work());
        return;
    }
    auto *watcher = new QFutureWatcher<Result>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, done = std::move(done)] { done(watcher->result()); });
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(QtConcurrent::run(&pool(), std::move(work)));
}

} // namespace LogEdits
