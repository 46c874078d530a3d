/*
 * Raises an accessibility focus event for one child index, either at once or from a zero-delay
 * timer that runs the same check later.
 */
#include "kit/FocusChildEvent.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace FocusChildEvent {

void send(QWidget *holder, int index)
{
    if (!holder->hasFocus() || index < 0)
        return;
    QAccessibleEvent focus(holder, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

void sendLater(QWidget *holder, std::function<int()> index)
{
    // With holder as the timer's context, destroying holder cancels the call, so the captured
    // pointer is not used after that.
    QTimer::singleShot(0, holder, [holder, index = std::move(index)] { send(holder, index()); });
}

}
