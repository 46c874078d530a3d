#pragma once

#include "platform/ActivationPolicy.h"

#include <QObject>

// On X11 the accessory policy marks every top-level window of the program
// _NET_WM_STATE_SKIP_TASKBAR, the regular one clears it again;
// windows shown later get the mark as they appear. Elsewhere (Wayland, offscreen)
// the policy is only recorded.
class DesktopActivationPolicy : public QObject, public ActivationPolicy
{
    Q_OBJECT
public:
    DesktopActivationPolicy();

    Policy policy() const override { return m_policy; }
    void setPolicy(Policy policy) override;
    QList<QPointer<QWindow>> visibleWindows() override;
    void orderFrontRegardless(QWindow *window) override;
    void activate() override;

    // The top-level windows a policy speaks for: ordinary windows and dialogs,
    // never menus, tooltips or the tray's popup.
    static bool isAppWindow(const QWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void markWindow(QWindow *window);

    Policy m_policy = Policy::regular;
    bool m_watching = false;
};
