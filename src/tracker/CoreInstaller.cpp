#include "tracker/CoreInstaller.h"

#include "platform/LoginItem.h"
#include "platform/UserServices.h"
#include "tracker/LegacyAgent.h"

#include <QtGlobal>

namespace CoreInstaller {

namespace {
QString failureText(const QString &lead, const ServiceOutcome &outcome)
{
    return lead + QStringLiteral("(%1, code %2).").arg(outcome.text).arg(outcome.code);
}

ServiceStatus agentStatus()
{
    return UserServiceManager::shared().status(agentUnitName());
}

// A hand-made unit of the same label shadows the installed one, so it goes
// first. The registration that follows starts the installed agent again.
void cleanupLegacyInstall()
{
    if (LegacyAgent::exists(kAgentLabel))
        LegacyAgent::bootout(kAgentLabel);
}
}

QString agentUnitName()
{
    return LegacyAgent::unitName(kAgentLabel);
}

QString legacyUnitPath()
{
    return LegacyAgent::unitPath(kAgentLabel);
}

std::optional<QString> installOrUpdate()
{
    cleanupLegacyInstall();
    const ServiceOutcome outcome = UserServiceManager::shared().registerUnit(agentUnitName());
    // Awaiting approval is not an error here: installationProblem() says what to do.
    if (outcome.kind != ServiceOutcome::Kind::Failed)
        return std::nullopt;
    return failureText(QStringLiteral("Couldn't register the background helper "), outcome);
}

std::optional<QString> uninstall()
{
    const ServiceOutcome outcome = UserServiceManager::shared().unregisterUnit(agentUnitName());
    if (outcome.isOk())
        return std::nullopt;
    return failureText(QStringLiteral("Couldn't unregister the background helper "), outcome);
}

bool ensureRunningIfInstalled()
{
    switch (agentStatus()) {
    case ServiceStatus::Enabled:
    case ServiceStatus::NotFound:
    case ServiceStatus::NotRegistered:
        return false;
    default:
        installOrUpdate();
        return true;
    }
}

std::optional<QString> installationProblem()
{
    const ServiceStatus status = agentStatus();
    switch (status) {
    case ServiceStatus::NotRegistered:
        return QStringLiteral("Not installed yet. Flip the toggle on.");
    case ServiceStatus::Enabled:
        return std::nullopt;
    case ServiceStatus::RequiresApproval:
        return QStringLiteral("Approve Hourloom's background activity: unmask "
                              "com.vantle.hourloom.core.service in your user services, then re-toggle.");
    case ServiceStatus::NotFound:
        return QStringLiteral("Hourloom's background helper can't be found. "
                              "Make sure Hourloom is fully installed and re-toggle.");
    }
    return QStringLiteral("Unknown status (raw=%1).").arg(int(status));
}

void registerMainAppLoginItem()
{
    LoginItem &item = LoginItem::shared();
    if (item.status() == ServiceStatus::Enabled)
        return;
    const ServiceOutcome outcome = item.registerItem();
    if (outcome.kind == ServiceOutcome::Kind::Failed)
        qWarning("Login item register failed: %s", qUtf8Printable(outcome.text));
}

bool isAgentEnabled()
{
    return agentStatus() == ServiceStatus::Enabled;
}

} // namespace CoreInstaller
