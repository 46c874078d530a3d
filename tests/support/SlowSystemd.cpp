/*
 * Holds back D-Bus replies: GetUnitFileState queues the incoming call, and answer() later replies
 * to the oldest.
 */
#include "support/SlowSystemd.h"

namespace {
const QString kConnection = QStringLiteral("slow-systemd");
}

SlowSystemd::SlowSystemd() = default;

SlowSystemd::~SlowSystemd()
{
    if (bus.isConnected())
        QDBusConnection::disconnectFromBus(kConnection);
}

bool SlowSystemd::start()
{
    bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
    // The object goes up before the name is claimed, so whoever finds the name finds the object.
    return bus.isConnected()
        && bus.registerObject(QStringLiteral("/org/freedesktop/systemd1"), this, QDBusConnection::ExportAllSlots)
        && bus.registerService(QStringLiteral("org.freedesktop.systemd1"));
}

void SlowSystemd::answer(const QString &state)
{
    if (!waiting.isEmpty())
        bus.send(waiting.takeFirst().createReply(state));
}

QString SlowSystemd::GetUnitFileState(const QString &)
{
    // Once delayed, the empty return value is not sent.
    setDelayedReply(true);
    waiting << message();
    return {};
}
