#pragma once

#include "platform/UserServices.h"

#include <QString>
#include <functional>
#include <optional>

class LoginItem;
class QObject;

// Switches background tracking on and off: registers the tracker as a systemd
// user unit, registers the main program at login, clears agents of older installs
// and puts the agent's state into words. Holds no state; the service manager does.
// Everything here is called on the UI thread; each outside process is bounded by
// the process runner's timeout, and the manager's state is asked for without
// waiting on it.
class CoreInstaller
{
public:
    CoreInstaller(UserServiceManager &services, LoginItem &loginItem);

    static inline const QString kAgentLabel = QStringLiteral("com.vantle.hourloom.core");
    static QString agentUnitName(); // "com.vantle.hourloom.core.service"
    // Where an older install left its hand-made unit of the same label.
    static QString legacyUnitPath();

    // Absent on success, otherwise a message for the user.
    std::optional<QString> installOrUpdate() const;
    std::optional<QString> uninstall() const;
    // Registers again when the manager says the agent awaits approval (or is in a
    // state we cannot place), without waiting on the manager: `done` gets its state
    // afterwards, on `context`'s thread.
    void ensureRunningIfInstalled(QObject *context, std::function<void(ServiceStatus)> done) const;
    // What keeps the agent from running, in words; absent when enabled.
    static std::optional<QString> problemFor(ServiceStatus status);
    // The agent's state without waiting on the manager: `done` runs on `context`'s
    // thread once it answers (see UserServiceManager::requestStatus).
    void requestAgentStatus(QObject *context, std::function<void(ServiceStatus)> done) const;
    void registerMainAppLoginItem() const;

private:
    void cleanupLegacyInstall() const;

    UserServiceManager &m_services;
    LoginItem &m_loginItem;
};
