#include "shell/ActivationTokenScope.h"

#include <QGuiApplication>

namespace {

const char *const kVariable = "XDG_ACTIVATION_TOKEN";
const char *const kStartupId = "DESKTOP_STARTUP_ID";

QByteArray &keptToken()
{
    static QByteArray token;
    return token;
}

QByteArray tokenInEnvironment()
{
    const QByteArray wayland = qgetenv(kVariable);
    return wayland.isEmpty() ? qgetenv(kStartupId) : wayland;
}

}

void ActivationTokenScope::keepLaunchToken()
{
    keptToken() = tokenInEnvironment();
}

QByteArray ActivationTokenScope::launchToken()
{
    return keptToken().isEmpty() ? tokenInEnvironment() : keptToken();
}

ActivationTokenScope::ActivationTokenScope(const QString &token)
{
    if (token.isEmpty() || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    m_active = true;
    m_hadPrevious = qEnvironmentVariableIsSet(kVariable);
    m_previous = qgetenv(kVariable);
    qputenv(kVariable, token.toLatin1());
}

ActivationTokenScope::~ActivationTokenScope()
{
    if (!m_active)
        return;
    // A token is good for one activation: one the platform did not use is not kept for later.
    if (m_hadPrevious)
        qputenv(kVariable, m_previous);
    else
        qunsetenv(kVariable);
}
