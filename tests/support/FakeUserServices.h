#pragma once

#include "platform/UserServices.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <functional>

// Stands in for the service manager while alive. Each call is logged as
// "<operation> <unit>" ("daemon-reload" alone); `onCall` sees each entry as it happens.
class FakeUserServices : public UserServiceManager
{
public:
    FakeUserServices();
    ~FakeUserServices() override;

    ServiceStatus status(const QString &unit) override;
    // Queued as a real manager's answer would be, or held while `holdAnswers` is set.
    void requestStatus(const QString &unit, QObject *context, std::function<void(ServiceStatus)> done) override;
    ServiceOutcome registerUnit(const QString &unit) override;
    ServiceOutcome unregisterUnit(const QString &unit) override;
    ServiceOutcome stop(const QString &unit) override;
    ServiceOutcome disable(const QString &unit) override;
    ServiceOutcome daemonReload() override;

    void setStatus(const QString &unit, ServiceStatus status);
    void setStatusRaw(const QString &unit, int raw) { setStatus(unit, static_cast<ServiceStatus>(raw)); }

    // What register and unregister answer; a successful register makes the unit enabled.
    ServiceOutcome registerOutcome = ServiceOutcome::ok();
    ServiceOutcome unregisterOutcome = ServiceOutcome::ok();
    std::function<void(const QString &entry)> onCall;
    // A manager that is slow to answer: requests wait for answerHeld().
    bool holdAnswers = false;
    void answerHeld();
    int heldRequests() const { return int(m_held.size()); }

    QStringList log() const; // status queries are not logged
    int statusQueries() const;

private:
    ServiceOutcome record(const QString &entry, const ServiceOutcome &outcome);

    mutable QMutex m_mutex;
    QHash<QString, ServiceStatus> m_status;
    QStringList m_log;
    int m_statusQueries = 0;
    struct Held
    {
        QString unit;
        QPointer<QObject> context;
        std::function<void(ServiceStatus)> done;
    };
    QList<Held> m_held;
};
