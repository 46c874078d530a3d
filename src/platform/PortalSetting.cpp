/*
 * Fetches one portal setting over D-Bus and follows it. Starting subscribes to changes and sends
 * one asynchronous read; both paths peel the value and end in the same signal. A flag set by the
 * first live change silences a read answered later.
 */
#include "platform/PortalSetting.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
}

PortalSetting::PortalSetting(QDBusConnection bus, QString nameSpace, QString key, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_namespace(std::move(nameSpace)), m_key(std::move(key))
{
}

// After eight layers the loop gives up and returns the value as it then is, wrapped or not.
QVariant PortalSetting::peel(QVariant value)
{
    // Read answers a variant inside a variant on older portals; peel them all.
    for (int depth = 0; depth < 8 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

void PortalSetting::start()
{
    // Without a bus connection m_started stays false, so a later call is not turned away by it.
    if (m_started || !m_bus.isConnected())
        return;
    m_started = true;
    // Subscribed before the read is sent, so a change made in between is not missed.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << m_namespace << m_key;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isValid() && !m_heardChange)
            Q_EMIT valueChanged(peel(QVariant::fromValue(reply.value())));
    });
}

void PortalSetting::onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    // SettingChanged is sent for other settings too, so both names must match.
    if (nameSpace == m_namespace && key == m_key) {
        m_heardChange = true;
        Q_EMIT valueChanged(peel(value.variant()));
    }
}
