/*
 * Serves the notification interface over a real session-bus connection, so a client's calls and
 * the replies travel through D-Bus. Notify() assigns the id and fills both `calls` and `visible`;
 * the closing methods shrink only `visible` and send the matching signal. Nothing is reachable
 * until start() has succeeded.
 */
#include "support/FakeNotificationServer.h"

#include <QDBusMessage>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

QString nextConnectionName()
{
    // Qt hands back the existing connection when a name is reused, so each server needs a name of
    // its own.
    static int counter = 0;
    return QStringLiteral("fake-notification-server-%1").arg(++counter);
}

} // namespace

FakeNotificationServer::FakeNotificationServer(QStringList caps, QObject *parent)
    : QObject(parent)
    , capabilities(std::move(caps))
    , m_connectionName(nextConnectionName())
    , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName))
{
}

FakeNotificationServer::~FakeNotificationServer()
{
    stop();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool FakeNotificationServer::start()
{
    if (m_started)
        return true;
    // The object goes first, so a client that sees the service name appear can already call it.
    m_started = m_bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots)
                && m_bus.registerService(kService);
    return m_started;
}

void FakeNotificationServer::stop()
{
    if (!m_started)
        return;
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(kPath);
    m_started = false;
}

QStringList FakeNotificationServer::GetCapabilities() { return capabilities; }

uint FakeNotificationServer::Notify(const QString &appName, uint replacesId, const QString &appIcon,
                                    const QString &summary, const QString &body, const QStringList &actions,
                                    const QVariantMap &hints, int expireTimeout)
{
    NotifyCall call{appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout, 0};
    // An id is reused only while its notice is visible. The first notice gets 1; replacing 1 keeps
    // 1, but once 1 is closed the same request gets 2.
    call.returnedId = replacesId != 0 && visible.contains(replacesId) ? replacesId : ++m_nextId;
    calls << call;
    visible.insert(call.returnedId, call);
    return call.returnedId;
}

void FakeNotificationServer::CloseNotification(uint id)
{
    // Reason 3 means closed by this call; an id that is not visible sends no signal.
    if (visible.remove(id))
        emitSignal(QStringLiteral("NotificationClosed"), {id, 3u});
}

QString FakeNotificationServer::GetServerInformation(QString &vendor, QString &version, QString &specVersion)
{
    vendor = QStringLiteral("Hourloom tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake-notification-server");
}

void FakeNotificationServer::invokeAction(uint id, const QString &actionKey)
{
    // The notice stays in `visible`; a test that wants it gone calls closeByUser() as well.
    emitSignal(QStringLiteral("ActionInvoked"), {id, actionKey});
}

void FakeNotificationServer::closeByUser(uint id)
{
    visible.remove(id);
    // Reason 2 means dismissed by the user. The signal goes out even when the id was not visible.
    emitSignal(QStringLiteral("NotificationClosed"), {id, 2u});
}

void FakeNotificationServer::emitSignal(const QString &name, const QVariantList &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, name);
    signal.setArguments(arguments);
    m_bus.send(signal);
}
