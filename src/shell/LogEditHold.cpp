/*
 * Turns a busy signal into a pause on user input: follow() tracks the activity's state and the
 * cursor, and eventFilter() swallows input while m_holding is set.
 */
#include "shell/LogEditHold.h"

#include "models/LogEdits.h"

#include <QEvent>
#include <QGuiApplication>

namespace {
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // Accepting this one keeps shortcuts from firing, as Qt asks with it before the key press.
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}
} // namespace

LogEditHold::LogEditHold(LogEdits::Activity &activity, QObject *parent) : QObject(parent)
{
    connect(&activity, &LogEdits::Activity::busyChanged, this, &LogEditHold::follow);
    follow(activity.busy());
}

LogEditHold::~LogEditHold()
{
    // Takes back the busy pointer if the activity is still running.
    follow(false);
}

void LogEditHold::follow(bool busy)
{
    // Override cursors stack, so a repeated state must not push or pop twice.
    if (busy == m_holding)
        return;
    m_holding = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

bool LogEditHold::eventFilter(QObject *watched, QEvent *event)
{
    if (m_holding && isInput(event->type())) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
