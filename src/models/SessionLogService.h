#pragma once

#include "data/SessionRecords.h"
#include "engine/FileStamp.h"
#include "models/DecodedLog.h"
#include "models/FiguresCache.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

class DataChangeBus;

// The one decoded session log of the program, and the workers that derive every
// screen's figures from it. It reads the log again on a worker whenever the change
// bus reports a batch, and when asked to check the file at a tab visit (the watch may
// have failed to start); screens observe changed() and take current(). Its workers
// run as batch threads, so deriving never preempts a repaint.
class SessionLogService : public QObject
{
    Q_OBJECT
public:
    // The workers' nice value: the UI thread's own. They run as batch threads instead,
    // which never preempt a thread that wakes (the UI thread's next frame) and still get
    // a fair share beside other programs. At nice 5, a render at nice 0 on every core
    // kept an append at 300,000 rows 2.6-8.2 s from the screen (SCHED_BATCH: 0.7-2.6 s,
    // with shorter UI stalls); a nice-5 thread could not come back to 0 unprivileged.
    static constexpr int kWorkerNice = 0;

    // Tests ask for `inPlace`: every reading and derivation then runs at once on the
    // calling thread, so a refresh has its figures when it returns.
    enum class Mode { worker, inPlace };

    // Without a bus, only checkIdentity() and renew() read the log again.
    explicit SessionLogService(DataChangeBus *changes, Mode mode = Mode::worker, QObject *parent = nullptr);
    ~SessionLogService() override;

    // The latest reading; version 0 until the first one arrives.
    const DecodedLog &current() const { return m_current; }

    // Reads the log again on a worker. Asks made while one reads are served once after it.
    void renew();
    // A stat of the file, cheap enough for every tab visit: reads again when the file
    // is not the one last read, or was changed too shortly before that read for its
    // times to tell a later change (FileStamp::stillHolds). Models keep deriving from
    // the current reading while such a second look is under way; a change it finds is
    // announced as any other.
    void checkIdentity();
    bool busy() const { return m_running || m_pending; }
    // What a model's refresh derives from: the current reading once the file has been
    // checked, or none while a newer one is on its way (changed() follows).
    const DecodedLog *settled();

    FiguresCache &figures() { return m_figures; }

    // A worker job that derives a model's figures under `slot` and keeps them in the
    // cache by `key`, even when the model asking has gone by the time it ends.
    template<typename Key, typename Value>
    std::function<Value()> derivation(const QString &slot, Key key, std::function<Value()> derive)
    {
        return [this, slot, key = std::move(key), derive = std::move(derive), asked = m_figures.ticket()] {
            enterWorker(slot);
            Value value = derive();
            m_figures.template store<Key, Value>(slot, key, value, asked);
            return value;
        };
    }
    QThreadPool &pool() { return m_pool; }
    bool inPlace() const { return m_mode == Mode::inPlace; }

    // How many derivations ran, for checks that a visit found its figures ready.
    int derivations() const { return m_derivations.load(); }
    // Tests: called on the worker before every derivation, to hold one back.
    void setDerivationGate(std::function<void(const QString &slot)> gate) { m_gate = std::move(gate); }

    // Makes the calling thread a batch thread, once per thread.
    static void lowerThisThread();

Q_SIGNALS:
    // current() holds a newer reading, or a model that found a reading under way may
    // now derive.
    void changed();

private:
    struct Reading;
    void serve();
    bool renewIfChanged(const FileStamp &now);
    void lookAgain();
    void finished();
    void enterWorker(const QString &slot);

    void take(DecodedLog next);

    Mode m_mode;
    DecodedLog m_current;
    bool m_running = false;
    bool m_pending = false;
    bool m_pendingLook = false; // what is pending is a second look, no known change
    bool m_runningLook = false; // what runs is one
    bool m_moved = false;    // a newer reading not yet announced
    bool m_deferred = false; // a model waits for the next announcement
    FileStamp m_stamp; // the file as last read; empty before the first reading
    QFutureWatcher<DecodedLog> m_watcher;
    FiguresCache m_figures;
    std::function<void(const QString &)> m_gate;
    std::atomic<int> m_derivations{0};
    // Last, so that it is the first to go: it waits for the jobs that use the rest.
    QThreadPool m_pool;
};
