#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

class QObject;

// What a screen reader is sent while one of these lives: every accessibility event,
// with the name its object reports at that moment (a reader reads it then, not
// later). Turns accessibility on, as a running reader does; without it Qt sends no
// events at all. One at a time: it owns the process's update handler.
class AccessibleEvents
{
public:
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> object;
        int child;
        QString name;
        QAccessible::Role role;
    };

    AccessibleEvents();
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    void clear() { m_events.clear(); }
    const QList<Event> &all() const { return m_events; }
    QList<Event> of(QAccessible::Event type) const;
    // The names of the objects sent `type`, in order.
    QStringList names(QAccessible::Event type) const;

private:
    static void record(QAccessibleEvent *event);

    QList<Event> m_events;
    QAccessible::UpdateHandler m_previous = nullptr;
};
