/*
 * Walks the window's accessible tree depth first, so a focused parent is listed before its focused
 * children; the role is written as its number.
 */
#include "FocusedObjects.h"

#include <QAccessible>
#include <QWidget>

namespace {

void collect(QAccessibleInterface *face, QStringList &found)
{
    // An invisible object ends its whole branch: nothing below it is looked at.
    if (!face || face->state().invisible)
        return;
    if (face->state().focused)
        found << QStringLiteral("%1 \"%2\"").arg(int(face->role())).arg(face->text(QAccessible::Name));
    for (int i = 0; i < face->childCount(); ++i)
        collect(face->child(i), found);
}

}

namespace FocusedObjects {

QStringList in(QWidget *window)
{
    QStringList found;
    collect(QAccessible::queryAccessibleInterface(window), found);
    return found;
}

}
