#pragma once

#include "platform/UserServices.h"

class ProcessRunner;
class QDBusMessage;

// systemd user units. Changes go through `systemctl --user`; the status is read
// from the manager over D-Bus and only falls back to `systemctl --user is-enabled`
// when the manager does not answer there but listens on its private socket, so a
// status read never starts a process on a machine without a user manager.
class SystemdUserServices : public UserServiceManager
{
public:
    enum class StatusSource { DBusFirst, ProcessOnly };
    explicit SystemdUserServices(ProcessRunner &runner, StatusSource source = StatusSource::DBusFirst);

    ServiceStatus status(const QString &unit) override;
    // Asks the manager over D-Bus without blocking; falls back as status() does.
    void requestStatus(const QString &unit, QObject *context, std::function<void(ServiceStatus)> done) override;
    ServiceOutcome registerUnit(const QString &unit) override;
    ServiceOutcome unregisterUnit(const QString &unit) override;
    ServiceOutcome stop(const QString &unit) override;
    ServiceOutcome disable(const QString &unit) override;
    ServiceOutcome daemonReload() override;

    // Words of `is-enabled` / GetUnitFileState mapped to a status.
    static ServiceStatus statusFromUnitFileState(const QString &state);
    static constexpr int kUnplacedStateRaw = 4;
    // $XDG_RUNTIME_DIR/systemd/private exists.
    static bool userManagerListens();

private:
    ServiceOutcome systemctl(const QStringList &arguments);
    bool statusOverDBus(const QString &unit, ServiceStatus &status) const;
    static QDBusMessage unitFileStateCall(const QString &unit);
    // The status a reply of the manager gives; false when the manager did not answer.
    static bool statusFromReply(const QDBusMessage &reply, ServiceStatus &status);
    ServiceStatus statusFromProcess(const QString &unit);

    ProcessRunner &m_runner;
    StatusSource m_source;
};
