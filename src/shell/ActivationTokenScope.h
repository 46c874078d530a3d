#pragma once

#include <QByteArray>
#include <QString>

class QWindow;

// While one of these lives, raising a window presents the launcher's activation
// token. Wayland compositors let a program take the focus only with a token from
// the launch the user just made, and Qt reads it from XDG_ACTIVATION_TOKEN when a
// window asks to be activated. Under X11 the token is the launch's startup id:
// present() hands it to the window manager on the window about to be raised, and
// the scope's end tells the launcher the launch is done. Without a token it does
// nothing.
class ActivationTokenScope
{
public:
    explicit ActivationTokenScope(const QString &token);

    // The token this process was launched with: the Wayland activation token, else
    // the X11 startup id (DESKTOP_STARTUP_ID). Qt takes the startup id out of the
    // environment as the application starts, so main() keeps it before that.
    static void keepLaunchToken();
    static QByteArray launchToken();
    ~ActivationTokenScope();

    // Before activating `window`: the X11 startup id on it (nothing elsewhere).
    void present(QWindow *window) const;

    ActivationTokenScope(const ActivationTokenScope &) = delete;
    ActivationTokenScope &operator=(const ActivationTokenScope &) = delete;

private:
    bool m_active = false;
    bool m_hadPrevious = false;
    QByteArray m_previous;
    QByteArray m_startupId; // X11 only
};
