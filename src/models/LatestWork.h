#pragma once

#include "models/ResultTurns.h"
#include "models/SessionLogService.h"

#include "platform/TimingLog.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <optional>

// A model's derivations on a worker, of which only the latest is ever applied: a job
// asked while another runs waits for it, and the result it supersedes is dropped.
// At most one job of a model runs at a time. Jobs must hold only values of their own,
// since a model that goes (a screen left) does not wait for them. A result that arrives
// in a turn where another was applied waits for a later turn (ResultTurns).
template<typename Result>
class LatestWork
{
public:
    LatestWork(SessionLogService &service, QObject *context, std::function<void(Result)> apply)
        : m_service(service), m_apply(std::move(apply))
    {
        QObject::connect(&m_watcher, &QFutureWatcher<Result>::finished, context, [this] { finished(); });
    }

    void start(std::function<Result()> job)
    {
        if (m_service.inPlace()) {
            cancel();
            m_apply(job());
            return;
        }
        m_next = std::move(job);
        if (!m_running)
            launch();
    }
    // Whatever is running or waiting is not applied.
    void cancel()
    {
        m_next.reset();
        m_dropRunning = m_running;
        dropTurn();
    }
    bool busy() const { return m_running || m_next.has_value() || m_turn; }

private:
    void launch()
    {
        m_running = true;
        m_dropRunning = false;
        m_watcher.setFuture(QtConcurrent::run(&m_service.pool(), std::move(*m_next)));
        m_next.reset();
    }
    void finished()
    {
        m_running = false;
        if (m_next) {
            launch();
            return;
        }
        if (m_dropRunning)
            return;
        // A result still waiting for its turn is older than this one.
        dropTurn();
        m_turn = std::make_shared<Result>(m_watcher.result());
        ResultTurns::take(std::weak_ptr<Result>(m_turn), [this, turn = std::weak_ptr<Result>(m_turn)] {
            std::shared_ptr<Result> result = turn.lock();
            if (!result)
                return;
            m_turn.reset();
            QElapsedTimer applying;
            applying.start();
            m_apply(std::move(*result));
            // What the UI thread pays for a result, for the whole-program benchmark.
            qCDebug(lcTiming, "result applied in %lld us", static_cast<long long>(applying.nsecsElapsed() / 1000));
        });
    }
    // Its turn then finds it expired and passes.
    void dropTurn() { m_turn.reset(); }

    SessionLogService &m_service;
    std::function<void(Result)> m_apply;
    QFutureWatcher<Result> m_watcher;
    std::optional<std::function<Result()>> m_next;
    bool m_running = false;
    bool m_dropRunning = false;
    // The result waiting for its turn; the only owner, so that a model that goes, or a
    // newer figure, makes the turn pass.
    std::shared_ptr<Result> m_turn;
};
