/*
 * Reads and changes the state of systemd user units. Status is asked over the session bus first,
 * if the source says so, and by running systemctl when the bus gives no answer. Both routes
 * deliver the same state words and end in statusFromUnitFileState(). An answer that the unit is
 * unknown is final and starts no process. Changes go through systemctl alone, and unit names are
 * checked before either route is taken.
 */
#include "platform/SystemdUserServices.h"

#include "platform/ProcessRunner.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

namespace {
const QString kSystemctl = QStringLiteral("systemctl");
// Bounds both the blocking and the asynchronous bus call, after which the process route is tried.
constexpr int kDBusTimeoutMs = 2000;

bool isValidUnitName(const QString &unit)
{
    // Our own constants; refuse anything systemctl could read as an option or a path.
    return !unit.isEmpty() && !unit.startsWith(QLatin1Char('-')) && !unit.contains(QLatin1Char('/'));
}

ServiceOutcome invalidUnit(const QString &unit)
{
    return ServiceOutcome::failed(-1, QStringLiteral("Invalid unit name \"%1\"").arg(unit));
}
}


// Empty when there is no config location, so that a caller does not get "/systemd/user" at the
// root of the file system.
QString UserServiceManager::handMadeUnitFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : config + QStringLiteral("/systemd/user");
}

// The zero timer runs `done` from the event loop, so it is not called before this returns. If
// `context` is destroyed first, it is not called at all. This object must still exist when the
// timer fires.
void UserServiceManager::requestStatus(const QString &unit, QObject *context, std::function<void(ServiceStatus)> done)
{
    QTimer::singleShot(0, context, [this, unit, done = std::move(done)] { done(status(unit)); });
}

SystemdUserServices::SystemdUserServices(ProcessRunner &runner, StatusSource source)
    : m_runner(runner), m_source(source)
{
}

ServiceStatus SystemdUserServices::statusFromUnitFileState(const QString &state)
{
    const QString s = state.trimmed();
    if (s == QLatin1String("enabled") || s == QLatin1String("enabled-runtime"))
        return ServiceStatus::Enabled;
    // A linked unit file is known to systemd but not enabled, so it counts the same as a disabled
    // one.
    if (s == QLatin1String("disabled") || s == QLatin1String("linked")
        || s == QLatin1String("linked-runtime"))
        return ServiceStatus::NotRegistered;
    if (s == QLatin1String("masked") || s == QLatin1String("masked-runtime"))
        return ServiceStatus::RequiresApproval;
    // Empty text is what remains when `is-enabled` prints nothing on standard output, for instance
    // when it only reports an error.
    if (s == QLatin1String("not-found") || s.isEmpty())
        return ServiceStatus::NotFound;
    // Other words, such as "static", keep a value of their own instead of passing for a missing
    // unit.
    return static_cast<ServiceStatus>(kUnplacedStateRaw);
}

ServiceStatus SystemdUserServices::status(const QString &unit)
{
    if (!isValidUnitName(unit))
        return ServiceStatus::NotFound;
    // Left unset here: statusOverDBus() fills it whenever it returns true, and it is not read
    // otherwise.
    ServiceStatus fromBus;
    if (m_source == StatusSource::DBusFirst && statusOverDBus(unit, fromBus))
        return fromBus;
    return statusFromProcess(unit);
}

void SystemdUserServices::requestStatus(const QString &unit, QObject *context,
                                        std::function<void(ServiceStatus)> done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The base version posts a call to status(), which handles all three cases: it refuses the bad
    // name, or goes to the process when the bus is not wanted or not connected.
    if (!isValidUnitName(unit) || m_source != StatusSource::DBusFirst || !bus.isConnected()) {
        UserServiceManager::requestStatus(unit, context, std::move(done));
        return;
    }
    // Owned by `context`, so destroying that ends the wait and `done` is not called.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(unitFileStateCall(unit), kDBusTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [this, unit, watcher, done = std::move(done)] {
                         // Deleted later because this code runs inside the watcher's own signal;
                         // the reply is still read from it below.
                         watcher->deleteLater();
                         ServiceStatus fromBus;
                         if (statusFromReply(watcher->reply(), fromBus))
                             done(fromBus);
                         else
                             done(statusFromProcess(unit));
                     });
}

QDBusMessage SystemdUserServices::unitFileStateCall(const QString &unit)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.systemd1"), QStringLiteral("/org/freedesktop/systemd1"),
        QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("GetUnitFileState"));
    call << unit;
    return call;
}

// Waits on the calling thread for up to kDBusTimeoutMs. False means no usable answer, not a
// missing unit.
bool SystemdUserServices::statusOverDBus(const QString &unit, ServiceStatus &status) const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    return statusFromReply(bus.call(unitFileStateCall(unit), QDBus::Block, kDBusTimeoutMs), status);
}

// Returns whether the manager answered, which decides if the process route is needed. `status` is
// written only when the result is true.
bool SystemdUserServices::statusFromReply(const QDBusMessage &reply, ServiceStatus &status)
{
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        status = statusFromUnitFileState(reply.arguments().constFirst().toString());
        return true;
    }
    // The manager answered that it has no such unit; anything else means it did not answer.
    const QString error = reply.errorName();
    if (error == QLatin1String("org.freedesktop.systemd1.NoSuchUnit")
        || error == QLatin1String("org.freedesktop.DBus.Error.FileNotFound")) {
        status = ServiceStatus::NotFound;
        return true;
    }
    return false;
}

bool SystemdUserServices::userManagerListens()
{
    // systemctl --user reaches the manager on this socket when the bus route
    // failed; without it the tool could only fail, so no process is started.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/systemd/private"));
}

ServiceStatus SystemdUserServices::statusFromProcess(const QString &unit)
{
    // Reports NotFound for an unreachable manager as well, so this value does not prove that the
    // unit file is absent.
    if (!userManagerListens())
        return ServiceStatus::NotFound;
    // `is-enabled` prints the state even when it exits non-zero (disabled, masked).
    const ProcessResult result =
        m_runner.run(kSystemctl, {QStringLiteral("--user"), QStringLiteral("is-enabled"), unit});
    // Covers a timeout too, since launched() is true only for a finished process.
    if (!result.launched())
        return ServiceStatus::NotFound;
    // Only the first line is matched: "masked\n" becomes "masked" and gives RequiresApproval.
    const QString firstLine =
        QString::fromUtf8(result.standardOutput).section(QLatin1Char('\n'), 0, 0).trimmed();
    return statusFromUnitFileState(firstLine);
}

// Runs systemctl for the user manager and turns the result into an outcome. Code -1 marks a tool
// that did not start or did not finish; otherwise a failure carries the tool's exit code, and
// registerUnit() relies on that difference.
ServiceOutcome SystemdUserServices::systemctl(const QStringList &arguments)
{
    const ProcessResult result = m_runner.run(kSystemctl, QStringList{QStringLiteral("--user")} + arguments);
    switch (result.status) {
    case ProcessResult::Status::NotLaunched:
        return ServiceOutcome::failed(-1, QStringLiteral("systemctl could not be started"));
    case ProcessResult::Status::TimedOut:
        // run() was given no timeout of its own, so the default is the one that passed: 10000 /
        // 1000 gives 10 s.
        return ServiceOutcome::failed(
            -1, QStringLiteral("systemctl did not finish within %1 s")
                    .arg(ProcessRunner::kDefaultTimeoutMs / 1000));
    case ProcessResult::Status::Finished:
        break;
    }
    if (result.exitCode == 0)
        return ServiceOutcome::ok();
    // The tool's own last error line is preferred; the fixed text only keeps the reason from being
    // empty.
    QString reason = result.errorLine();
    if (reason.isEmpty())
        reason = QStringLiteral("systemctl failed");
    return ServiceOutcome::failed(result.exitCode, reason);
}

ServiceOutcome SystemdUserServices::registerUnit(const QString &unit)
{
    if (!isValidUnitName(unit))
        return invalidUnit(unit);
    // If this exits with 1 and `is-enabled` then prints "masked", the result is needsApproval.
    // With code -1 the tool gave no verdict, so no second process is started and the failure is
    // returned as it is.
    const ServiceOutcome outcome =
        systemctl({QStringLiteral("enable"), QStringLiteral("--now"), unit});
    // A masked unit refuses to be enabled until the user unmasks it: that is
    // approval pending, not a failure of ours. systemctl just reached the manager, so
    // it is asked the same way; a question on the bus here would hold up the switch.
    if (outcome.kind == ServiceOutcome::Kind::Failed && outcome.code > 0
        && statusFromProcess(unit) == ServiceStatus::RequiresApproval)
        return ServiceOutcome::needsApproval();
    return outcome;
}

ServiceOutcome SystemdUserServices::unregisterUnit(const QString &unit)
{
    if (!isValidUnitName(unit))
        return invalidUnit(unit);
    // --now also stops the running unit, which disable() does not do.
    return systemctl({QStringLiteral("disable"), QStringLiteral("--now"), unit});
}

ServiceOutcome SystemdUserServices::stop(const QString &unit)
{
    if (!isValidUnitName(unit))
        return invalidUnit(unit);
    // Leaves the enablement alone, so the unit can start again at the next login.
    return systemctl({QStringLiteral("stop"), unit});
}

ServiceOutcome SystemdUserServices::disable(const QString &unit)
{
    if (!isValidUnitName(unit))
        return invalidUnit(unit);
    // Without --now a running unit keeps running; only its automatic start is removed.
    return systemctl({QStringLiteral("disable"), unit});
}

ServiceOutcome SystemdUserServices::daemonReload()
{
    // The manager keeps using the unit files it has loaded, so this is needed after one is written
    // or removed.
    return systemctl({QStringLiteral("daemon-reload")});
}

UserServiceManager &UserServiceManager::linuxBackend()
{
    // Built on the first call and shared from then on; it keeps a reference to the runner, which
    // must outlive it.
    static SystemdUserServices services(ProcessRunner::linuxBackend());
    return services;
}
