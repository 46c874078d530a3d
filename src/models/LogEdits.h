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
//
// While one runs, the program takes no input (see Activity): an action started
// meanwhile from another screen could read a file the running one is about to
// replace, and one of the two changes would be lost.
namespace LogEdits {

// Says when the first action starts and when the last one has been handed back.
class Activity : public QObject
{
    Q_OBJECT
public:
    bool busy() const { return m_running > 0; }
    void started();
    void ended();

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    int m_running = 0;
};
Activity &activity();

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
    // After the result is handed back: the screen has followed it when input returns.
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher] {
        activity().ended();
        watcher->deleteLater();
    });
    activity().started();
    watcher->setFuture(QtConcurrent::run(&pool(), std::move(work)));
}

} // namespace LogEdits
