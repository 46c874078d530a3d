#include "platform/PortalColorScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Read answers a variant inside a variant on older portals; peel them all.
QVariant unwrap(QVariant value)
{
    for (int depth = 0; depth < 8 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

}

SystemColorScheme &SystemColorScheme::linuxBackend()
{
    static PortalColorScheme backend;
    return backend;
}

PortalColorScheme::PortalColorScheme(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

Appearance PortalColorScheme::fromPortalValue(const QVariant &value)
{
    const QVariant plain = unwrap(value);
    bool ok = false;
    const uint scheme = plain.toUInt(&ok);
    const bool numeric = plain.metaType() == QMetaType::fromType<uint>()
        || plain.metaType() == QMetaType::fromType<int>();
    return numeric && ok && scheme == 1 ? Appearance::dark : Appearance::light;
}

void PortalColorScheme::start()
{
    if (m_started || !m_bus.isConnected())
        return;
    m_started = true;
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isValid() && !m_heardChange)
            setCurrent(fromPortalValue(QVariant::fromValue(reply.value())));
    });
}

void PortalColorScheme::onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    if (nameSpace == kNamespace && key == kKey) {
        m_heardChange = true;
        setCurrent(fromPortalValue(value.variant()));
    }
}

void PortalColorScheme::setCurrent(Appearance appearance)
{
    if (appearance == m_current)
        return;
    m_current = appearance;
    Q_EMIT changed();
}
