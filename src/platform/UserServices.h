#pragma once

#include "platform/PlatformLayer.h"

#include <QString>
#include <functional>

class QObject;

// Registration state of a background service, with the raw values callers show.
// A backend may hand back a raw value outside this list for a state it cannot place.
enum class ServiceStatus : int {
    NotRegistered = 0,
    Enabled = 1,
    RequiresApproval = 2,
    NotFound = 3,
};

// The outcome of one change to a service: done, held back until the user
// approves it, or failed with the tool's code and reason.
struct ServiceOutcome
{
    enum class Kind { Ok, NeedsApproval, Failed };

    Kind kind = Kind::Ok;
    int code = 0;
    QString text;

    static ServiceOutcome ok() { return {}; }
    static ServiceOutcome needsApproval() { return {Kind::NeedsApproval, 0, QString()}; }
    static ServiceOutcome failed(int code, const QString &text) { return {Kind::Failed, code, text}; }
    bool isOk() const { return kind == Kind::Ok; }
};

// The user's service manager: systemd user units on Linux. Units are named in
// full ("com.vantle.hourloom.core.service").
class UserServiceManager : public PlatformLayer<UserServiceManager>
{
public:
    virtual ~UserServiceManager() = default;

    // Cheap enough to ask at every use; never starts a process while the
    // manager answers on the session bus.
    virtual ServiceStatus status(const QString &unit) = 0;
    // The same without waiting: `done` runs on `context`'s thread once the manager
    // answers, never before this returns, and not at all once `context` is gone.
    // A backend that knows at once queues its answer.
    virtual void requestStatus(const QString &unit, QObject *context, std::function<void(ServiceStatus)> done);
    virtual ServiceOutcome registerUnit(const QString &unit) = 0;   // enable and start
    virtual ServiceOutcome unregisterUnit(const QString &unit) = 0; // disable and stop
    virtual ServiceOutcome stop(const QString &unit) = 0;
    virtual ServiceOutcome disable(const QString &unit) = 0;
    virtual ServiceOutcome daemonReload() = 0;

    // Where hand-made units of older installs live: $XDG_CONFIG_HOME/systemd/user.
    static QString handMadeUnitFolder();

    static UserServiceManager &linuxBackend();
};
