/*
 * Registers, removes and checks the background agent through the user service manager, and
 * registers the main application as a login item. Install, uninstall and status requests all use
 * the unit name made from one label, so they act on the same unit. Installing and removing return
 * a text for the user, or nullopt when there is no failure to report, while a status arrives
 * through a callback and problemFor() turns it into advice.
 */
#include "tracker/CoreInstaller.h"

#include "platform/LoginItem.h"
#include "platform/UserServices.h"
#include "tracker/LegacyAgent.h"
#include "tracker/TrackerCategory.h"

#include <QtGlobal>

namespace {
// The lead must end in a space, since the bracket follows directly: "... background helper (text,
// code 5)."
QString failureText(const QString &lead, const ServiceOutcome &outcome)
{
    return lead + QStringLiteral("(%1, code %2).").arg(outcome.text).arg(outcome.code);
}
}

CoreInstaller::CoreInstaller(UserServiceManager &services, LoginItem &loginItem)
    : m_services(services), m_loginItem(loginItem)
{
}

// A hand-made unit of the same label shadows the installed one, so it goes
// first. The registration that follows starts the installed agent again.
void CoreInstaller::cleanupLegacyInstall() const
{
    if (LegacyAgent::exists(kAgentLabel))
        LegacyAgent::bootout(m_services, kAgentLabel);
}

QString CoreInstaller::agentUnitName()
{
    return LegacyAgent::unitName(kAgentLabel);
}

QString CoreInstaller::legacyUnitPath()
{
    return LegacyAgent::unitPath(kAgentLabel);
}

std::optional<QString> CoreInstaller::installOrUpdate() const
{
    cleanupLegacyInstall();
    const ServiceOutcome outcome = m_services.registerUnit(agentUnitName());
    // Awaiting approval is not an error here: problemFor() says what to do.
    if (outcome.kind != ServiceOutcome::Kind::Failed)
        return std::nullopt;
    return failureText(QStringLiteral("Couldn't register the background helper "), outcome);
}

std::optional<QString> CoreInstaller::uninstall() const
{
    const ServiceOutcome outcome = m_services.unregisterUnit(agentUnitName());
    if (outcome.isOk())
        return std::nullopt;
    return failureText(QStringLiteral("Couldn't unregister the background helper "), outcome);
}

void CoreInstaller::ensureRunningIfInstalled(QObject *context, std::function<void(ServiceStatus)> done) const
{
    // The answer may come after this installer is gone (callers may hold it for the
    // call alone): the callback keeps a copy, two references to process-long services.
    requestAgentStatus(context, [self = *this, context, done = std::move(done)](ServiceStatus status) mutable {
        // An enabled agent needs nothing, and one that is missing or not registered is reported
        // without being installed. For other statuses, such as RequiresApproval, the unit is
        // registered again and the status asked once more; that second answer goes to `done`
        // unchanged, so there is no loop.
        switch (status) {
        case ServiceStatus::Enabled:
        case ServiceStatus::NotFound:
        case ServiceStatus::NotRegistered:
            done(status);
            return;
        default:
            self.installOrUpdate();
            // `done` is moved away here, so this callback can serve only one answer.
            self.requestAgentStatus(context, std::move(done));
        }
    });
}

void CoreInstaller::requestAgentStatus(QObject *context, std::function<void(ServiceStatus)> done) const
{
    m_services.requestStatus(agentUnitName(), context, std::move(done));
}

std::optional<QString> CoreInstaller::problemFor(ServiceStatus status)
{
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
    // Reached only by a value outside the cases above, since each of them returns.
    return QStringLiteral("Unknown status (raw=%1).").arg(int(status));
}

void CoreInstaller::registerMainAppLoginItem() const
{
    LoginItem &item = m_loginItem;
    if (item.status() == ServiceStatus::Enabled)
        return;
    const ServiceOutcome outcome = item.registerItem();
    // A failure is only logged, since the function returns nothing; an outcome of another kind
    // passes silently.
    if (outcome.kind == ServiceOutcome::Kind::Failed)
        qCWarning(lcTracker, "Login item register failed: %s", qUtf8Printable(outcome.text));
}

