#pragma once

#include <QAccessible>

// Installs a screen-reader factory the first time any widget needs it, so that every
// constructor that relies on one can ask for it without keeping its own latch.
namespace AccessibleFactory {

void installOnce(QAccessible::InterfaceFactory factory);

// Qt may already keep a reading of its own for `object`, made while the widget was being
// built: it is dropped unless it is an `Ours`, so that the next query reaches the factory.
template<typename Ours>
void replaceKept(QObject *object)
{
    QAccessibleInterface *kept = QAccessible::queryAccessibleInterface(object);
    if (kept && !dynamic_cast<Ours *>(kept))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kept));
}

}
