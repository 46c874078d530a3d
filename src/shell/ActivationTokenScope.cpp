#include "shell/ActivationTokenScope.h"

#include "platform/StartupNotice.h"
#include "platform/X11WindowState.h"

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
    if (token.isEmpty())
        return;
    if (X11WindowState::available()) {
        m_startupId = StartupNotice::checked(token.toLatin1());
        return;
    }
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    m_active = true;
    m_hadPrevious = qEnvironmentVariableIsSet(kVariable);
    m_previous = qgetenv(kVariable);
    qputenv(kVariable, token.toLatin1());
}

void ActivationTokenScope::present(QWindow *window) const
{
    if (!m_startupId.isEmpty())
        X11WindowState::presentStartupId(window, m_startupId);
}

ActivationTokenScope::~ActivationTokenScope()
{
    // Whether or not a window took it, the launch is over: the launcher's busy cursor ends.
    if (!m_startupId.isEmpty())
        X11WindowState::completeStartup(m_startupId);
    if (!m_active)
        return;
    // A token is good for one activation: one the platform did not use is not kept for later.
    if (m_hadPrevious)
        qputenv(kVariable, m_previous);
    else
        qunsetenv(kVariable);
}
