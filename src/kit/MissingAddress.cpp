/*
 * Disables a control or action and gives it the one shared note, which an action carries in its
 * status tip for want of an accessible description.
 */
#include "kit/MissingAddress.h"

#include <QAction>
#include <QWidget>

namespace MissingAddress {

QString note()
{
    return QStringLiteral("This build of Hourloom has no address for this link.");
}

void mark(QWidget *control)
{
    control->setEnabled(false);
    control->setToolTip(note());
    control->setAccessibleDescription(note());
}

void mark(QAction *action)
{
    action->setEnabled(false);
    action->setToolTip(note());
    action->setStatusTip(note());
}

} // namespace MissingAddress
