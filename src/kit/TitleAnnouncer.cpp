/*
 * Filters a window's events and reports a title change to accessibility as a change of name,
 * letting the event itself go on.
 */
#include "kit/TitleAnnouncer.h"

#include <QAccessible>
#include <QEvent>
#include <QWidget>

void TitleAnnouncer::follow(QWidget *window)
{
    // No pointer is kept: the window becomes the parent and deletes the announcer.
    new TitleAnnouncer(window);
}

TitleAnnouncer::TitleAnnouncer(QWidget *window) : QObject(window)
{
    window->installEventFilter(this);
}

bool TitleAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowTitleChange && watched == parent()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->accessibleName().isEmpty()) {
            QAccessibleEvent changed(window, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
    return QObject::eventFilter(watched, event);
}
