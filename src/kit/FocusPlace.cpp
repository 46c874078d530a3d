/*
 * Gives a widget the keyboard and scrolls it into view, finds the first Tab stop in a container,
 * and repeats a focus event for screen readers. In give, canTake runs before anything changes, so
 * a refused widget leaves both focus and scroll positions as they were.
 */
#include "kit/FocusPlace.h"

#include <QAccessible>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>

namespace FocusPlace {

bool canTake(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

bool give(QWidget *widget)
{
    if (!canTake(widget))
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    bringIntoSight(widget);
    return true;
}

void bringIntoSight(QWidget *widget)
{
    QWidget *inner = widget;
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        // The ancestor test skips an area when inner is not in its scrolled content. After each
        // match inner becomes that area, so the next one out scrolls to the area itself.
        if (auto *area = qobject_cast<QScrollArea *>(up); area && area->widget() && area->widget()->isAncestorOf(inner)) {
            // A row just added has its place only once the pending layout has run.
            if (QLayout *layout = area->widget()->layout())
                layout->activate();
            area->ensureWidgetVisible(inner);
            inner = area;
        }
    }
}

QWidget *firstStop(QWidget *container)
{
    if (!container)
        return nullptr;
    QWidget *w = container;
    do {
        // The focus chain runs through the whole window, so each widget is tested for being inside
        // container. Visibility is taken relative to the window, which lets a stop be found before
        // the window is shown.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(container->window()) && w->isEnabled()
            && (w == container || container->isAncestorOf(w)))
            return w;
        w = w->nextInFocusChain();
    } while (w && w != container);
    return nullptr;
}

}

void FocusPlace::retell(QWidget *widget)
{
    if (!widget || !widget->hasFocus())
        return;
    QAccessibleEvent focus(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
