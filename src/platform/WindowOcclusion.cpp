#include "platform/WindowOcclusion.h"

#include "platform/X11WindowState.h"

#include <QCoreApplication>
#include <QWindow>

WindowOcclusion::WindowOcclusion(QWindow *window, QObject *parent) : QObject(parent), m_window(window)
{
    if (!window || !X11WindowState::available())
        return;
    X11WindowState::selectVisibilityEvents(window);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowOcclusion::~WindowOcclusion()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool WindowOcclusion::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    const std::optional<X11WindowState::VisibilityChange> change =
        X11WindowState::visibilityChange(eventType, message);
    // The window id is read only when an event names some window: asking earlier
    // would create a native window for one that has none yet.
    if (!change || !m_window || !m_window->handle() || change->window != quintptr(m_window->winId()))
        return false;
    if (change->fullyObscured != m_covered) {
        m_covered = change->fullyObscured;
        Q_EMIT changed();
    }
    return false;
}
