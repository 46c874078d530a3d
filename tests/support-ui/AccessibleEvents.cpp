#include "AccessibleEvents.h"

#include <QStringList>

// Qt passes events on only while its platform side says a reader listens, which only
// that side can say (QAccessible::setActive merely tells observers) and the offscreen
// platform never does. These are the few of Qt's platform members needed to say it,
// as Qt's own library exports them.
QT_BEGIN_NAMESPACE
class QPlatformAccessibility
{
public:
    void setActive(bool active);
};
class QPlatformIntegration
{
public:
    QPlatformAccessibility *accessibility() const;
};
class QGuiApplicationPrivate
{
public:
    static QPlatformIntegration *platform_integration;
};
QT_END_NAMESPACE

namespace {

QList<AccessibleEvents::Event> *g_sink = nullptr;

// Qt asks its platform side whether a reader listens before it sends anything.
void setListening(bool listening)
{
    if (!QGuiApplicationPrivate::platform_integration)
        return;
    if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platform_integration->accessibility())
        platform->setActive(listening);
}

}

AccessibleEvents::AccessibleEvents()
{
    Q_ASSERT(!g_sink);
    g_sink = &m_events;
    setListening(true);
    QAccessible::setActive(true);
    m_previous = QAccessible::installUpdateHandler(&AccessibleEvents::record);
}

// The rest of the test runs as without a reader, as it did before.
AccessibleEvents::~AccessibleEvents()
{
    QAccessible::installUpdateHandler(m_previous);
    setListening(false);
    g_sink = nullptr;
}

void AccessibleEvents::record(QAccessibleEvent *event)
{
    if (!g_sink)
        return;
    Event seen{event->type(), event->object(), event->child(), QString(), QAccessible::NoRole};
    if (QAccessibleInterface *face = event->accessibleInterface()) {
        seen.name = face->text(QAccessible::Name);
        seen.role = face->role();
    }
    g_sink->append(seen);
}

QList<AccessibleEvents::Event> AccessibleEvents::of(QAccessible::Event type) const
{
    QList<Event> found;
    for (const Event &event : m_events) {
        if (event.type == type)
            found << event;
    }
    return found;
}

QStringList AccessibleEvents::names(QAccessible::Event type) const
{
    QStringList found;
    for (const Event &event : of(type))
        found << event.name;
    return found;
}
