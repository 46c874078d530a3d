#include "models/SessionLogService.h"

#include "data/AppDataPaths.h"
#include "data/DataChangeBus.h"
#include "data/SessionLogCategory.h"
#include "engine/FileStamp.h"
#include "platform/RegularFile.h"
#include "platform/TimingLog.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <sched.h>
#include <utility>

namespace {

QString logPath()
{
    return AppDataPaths::filePath(kSessionsFileName);
}

// Why an empty decode came from a file that is there: the engine's reader gives the
// empty log for a missing file and a broken one alike.
std::optional<QString> failureOf(const QString &path)
{
    const RegularFile::Read read = RegularFile::read(path, RegularFile::kLogMaxBytes);
    switch (read.state) {
    case RegularFile::State::Missing: return std::nullopt;
    case RegularFile::State::Unusable:
        return QStringLiteral("sessions.json is not a readable file of a usable size.");
    case RegularFile::State::Good: break;
    }
    if (SessionsFile::decode(read.bytes))
        return std::nullopt;
    return QStringLiteral("sessions.json is not a valid session log.");
}

DecodedLog readLog()
{
    SessionLogService::lowerThisThread();
    DecodedLog next;
    next.log = SessionLog::load();
    if (next.log->rows.empty())
        next.failure = failureOf(logPath());
    return next;
}

} // namespace

QString DecodedLog::notice(const QString &failure)
{
    return QStringLiteral("Your session log can't be read: ") + failure;
}

SessionLogService::SessionLogService(DataChangeBus *changes, Mode mode, QObject *parent)
    : QObject(parent), m_mode(mode)
{
    // One reading and one derivation at a time keep a core for the UI thread.
    m_pool.setMaxThreadCount(2);
    connect(&m_watcher, &QFutureWatcher<DecodedLog>::finished, this, &SessionLogService::finished);
    if (changes)
        changes->subscribe(this, [this] { renew(); });
}

SessionLogService::~SessionLogService()
{
    m_pool.waitForDone();
}

void SessionLogService::lowerThisThread()
{
    // QThread::setPriority means nothing under SCHED_OTHER; a policy on the thread's
    // own id does, and any thread may move itself between SCHED_OTHER and SCHED_BATCH.
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    sched_param none{};
    ::sched_setscheduler(0, SCHED_BATCH, &none);
}

void SessionLogService::renew()
{
    m_pending = true;
    m_pendingLook = false;
    serve();
}

void SessionLogService::checkIdentity()
{
    const FileStamp now = FileStamp::of(logPath());
    if (!renewIfChanged(now) && !m_stamp.stillHolds(now))
        lookAgain();
}

bool SessionLogService::renewIfChanged(const FileStamp &now)
{
    if (now.identity() == m_stamp.identity() && (m_current.ready() || m_running))
        return false;
    renew();
    return true;
}

void SessionLogService::lookAgain()
{
    // A reading under way or asked for already covers the file as it is now.
    if (m_running || m_pending)
        return;
    m_pending = m_pendingLook = true;
    serve();
}

const DecodedLog *SessionLogService::settled()
{
    // The identity alone: a racy file read again here would stay racy for the models
    // it answers, which would ask again, and read it again, until its times settle.
    renewIfChanged(FileStamp::of(logPath()));
    // A second look is no known change: the current reading still answers meanwhile.
    const bool changing = (m_pending && !m_pendingLook) || (m_running && !m_runningLook);
    if (changing || !m_current.ready()) {
        m_deferred = true;
        return nullptr;
    }
    return &m_current;
}

void SessionLogService::serve()
{
    if (m_running || !m_pending)
        return;
    m_pending = false;
    m_running = true;
    m_runningLook = std::exchange(m_pendingLook, false);
    // Taken before the read: a write that lands during it shows as a difference next time.
    m_stamp = FileStamp::of(logPath());
    if (inPlace()) {
        m_running = false;
        take(readLog());
        return;
    }
    m_watcher.setFuture(QtConcurrent::run(&m_pool, readLog));
}

void SessionLogService::finished()
{
    m_running = false;
    take(m_watcher.result());
}

void SessionLogService::take(DecodedLog next)
{
    const bool same = m_current.ready() && next.log == m_current.log && next.failure == m_current.failure;
    if (!same) {
        next.version = m_current.version + 1;
        // Freeing a log of a hundred thousand rows takes the UI thread longer than a
        // frame: when this was its last holder, the pool lets go of it.
        m_pool.start([outgoing = std::move(m_current.log)]() mutable { outgoing.reset(); });
        m_current = std::move(next);
        m_moved = true;
        if (m_current.failure)
            qCWarning(lcSessionLog, "%s", qUtf8Printable(DecodedLog::notice(*m_current.failure)));
        qCDebug(lcTiming, "log read %lld version %llu", TimingLog::sinceProcessStart(),
                static_cast<unsigned long long>(m_current.version));
    }
    serve();
    // Models hear of a reading once no newer one is on its way; those that waited for
    // it hear of it even when it brought nothing new.
    if (!busy() && (m_moved || m_deferred)) {
        m_moved = m_deferred = false;
        Q_EMIT changed();
    }
}

void SessionLogService::enterWorker(const QString &slot)
{
    lowerThisThread();
    if (m_gate)
        m_gate(slot);
    ++m_derivations;
}
