#pragma once

#include "platform/PlatformLayer.h"

#include <QList>
#include <QPointer>
#include <QWindow>

// Whether the program shows up in the taskbar and the window switcher
// ("regular") or lives in the tray only ("accessory").
class ActivationPolicy : public PlatformLayer<ActivationPolicy>
{
public:
    enum class Policy { regular, accessory };

    virtual ~ActivationPolicy() = default;

    virtual Policy policy() const = 0;
    virtual void setPolicy(Policy policy) = 0;
    // The program's top-level windows on screen right now, in stacking-agnostic order.
    virtual QList<QPointer<QWindow>> visibleWindows() = 0;
    // Raises a window without giving it the keyboard focus.
    virtual void orderFrontRegardless(QWindow *window) = 0;
    // Brings the program to the front, without stealing from other programs by force.
    virtual void activate() = 0;

    static ActivationPolicy &linuxBackend();
};
