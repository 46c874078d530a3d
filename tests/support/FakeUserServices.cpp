/*
 * Keeps a status per unit and a log of operations, both guarded by one mutex. Changing operations
 * pass through record(), which logs, notifies `onCall` and returns the outcome. Status requests go
 * to the base class, or wait in `m_held` until answerHeld().
 */
#include "support/FakeUserServices.h"

#include <utility>

FakeUserServices::FakeUserServices() { UserServiceManager::setSharedForTesting(this); }
FakeUserServices::~FakeUserServices() { UserServiceManager::setSharedForTesting(nullptr); }

ServiceStatus FakeUserServices::status(const QString &unit)
{
    QMutexLocker lock(&m_mutex);
    ++m_statusQueries;
    // A unit never given a status counts as not registered.
    return m_status.value(unit, ServiceStatus::NotRegistered);
}

void FakeUserServices::requestStatus(const QString &unit, QObject *context,
                                     std::function<void(ServiceStatus)> done)
{
    if (!holdAnswers) {
        UserServiceManager::requestStatus(unit, context, std::move(done));
        return;
    }
    m_held.append({unit, context, std::move(done)});
}

void FakeUserServices::answerHeld()
{
    // The list is emptied first, so a callback that makes another held request adds to a fresh
    // list and waits for the next answerHeld().
    const QList<Held> held = std::exchange(m_held, {});
    // A request whose context has been destroyed is dropped. The others get the status as it is
    // now, not as it was when they asked.
    for (const Held &request : held)
        if (request.context)
            request.done(status(request.unit));
}

void FakeUserServices::setStatus(const QString &unit, ServiceStatus status)
{
    QMutexLocker lock(&m_mutex);
    m_status[unit] = status;
}

ServiceOutcome FakeUserServices::record(const QString &entry, const ServiceOutcome &outcome)
{
    {
        // Released before `onCall` runs, so the callback may call log() or setStatus() without
        // deadlocking.
        QMutexLocker lock(&m_mutex);
        m_log << entry;
    }
    if (onCall)
        onCall(entry);
    return outcome;
}

ServiceOutcome FakeUserServices::registerUnit(const QString &unit)
{
    // Set before record(), so `onCall` already sees the new status; a failed outcome leaves the
    // old one.
    if (registerOutcome.isOk())
        setStatus(unit, ServiceStatus::Enabled);
    return record(QStringLiteral("register ") + unit, registerOutcome);
}

ServiceOutcome FakeUserServices::unregisterUnit(const QString &unit)
{
    if (unregisterOutcome.isOk())
        setStatus(unit, ServiceStatus::NotRegistered);
    return record(QStringLiteral("unregister ") + unit, unregisterOutcome);
}

ServiceOutcome FakeUserServices::stop(const QString &unit)
{
    return record(QStringLiteral("stop ") + unit, ServiceOutcome::ok());
}

ServiceOutcome FakeUserServices::disable(const QString &unit)
{
    return record(QStringLiteral("disable ") + unit, ServiceOutcome::ok());
}

ServiceOutcome FakeUserServices::daemonReload()
{
    return record(QStringLiteral("daemon-reload"), ServiceOutcome::ok());
}

QStringList FakeUserServices::log() const
{
    QMutexLocker lock(&m_mutex);
    return m_log;
}

int FakeUserServices::statusQueries() const
{
    QMutexLocker lock(&m_mutex);
    return m_statusQueries;
}
