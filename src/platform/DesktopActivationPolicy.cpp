/*
 * Keeps the program's windows in or out of the taskbar and brings them to the front. setPolicy()
 * records the policy, marks the windows that exist and installs an application-wide event filter,
 * which marks later ones as they are shown. Both ways end in markWindow(), which reads the current
 * policy, so one filter serves later policy changes too.
 */
#include "platform/DesktopActivationPolicy.h"

#include "platform/X11WindowState.h"

#include <QEvent>
#include <QGuiApplication>

ActivationPolicy &ActivationPolicy::linuxBackend()
{
    static DesktopActivationPolicy backend;
    return backend;
}

DesktopActivationPolicy::DesktopActivationPolicy() = default;

bool DesktopActivationPolicy::isAppWindow(const QWindow *window)
{
    if (!window || window->parent())
        return false;
    // The type is compared whole, not tested for a bit: popups, tools and tooltips contain the
    // Qt::Window bit as well and would pass such a test.
    const Qt::WindowType type = window->type();
    return type == Qt::Window || type == Qt::Dialog;
}

void DesktopActivationPolicy::setPolicy(Policy policy)
{
    m_policy = policy;
    // Before the application object exists the policy is only recorded; it takes a later call to
    // mark windows and install the filter.
    if (!qGuiApp)
        return;
    if (!m_watching) {
        // Window managers drop the window state when a window is hidden, so every
        // window is marked again each time it is shown.
        qGuiApp->installEventFilter(this);
        m_watching = true;
    }
    for (QWindow *window : QGuiApplication::topLevelWindows())
        markWindow(window);
}

QList<QPointer<QWindow>> DesktopActivationPolicy::visibleWindows()
{
    // Guarded pointers turn null if a window is destroyed while the caller still holds the list.
    QList<QPointer<QWindow>> windows;
    if (!qGuiApp)
        return windows;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (isAppWindow(window) && window->isVisible())
            windows.append(window);
    }
    return windows;
}

void DesktopActivationPolicy::orderFrontRegardless(QWindow *window)
{
    if (window && window->isVisible())
        window->raise();
}

void DesktopActivationPolicy::activate()
{
    if (!qGuiApp)
        return;
    // The focused window is preferred, so activating does not bring another of the program's
    // windows over the one in use.
    QWindow *target = QGuiApplication::focusWindow();
    if (!target) {
        const auto windows = visibleWindows();
        target = windows.isEmpty() ? nullptr : windows.constFirst().data();
    }
    if (target) {
        target->raise();
        target->requestActivate();
    }
}

bool DesktopActivationPolicy::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees events of other objects too; the isWindowType() test is what makes the cast
    // to QWindow valid.
    if (event->type() == QEvent::Show && watched->isWindowType())
        markWindow(static_cast<QWindow *>(watched));
    return QObject::eventFilter(watched, event);
}

void DesktopActivationPolicy::markWindow(QWindow *window)
{
    if (isAppWindow(window))
        X11WindowState::setSkipTaskbar(window, m_policy == Policy::accessory);
}
