/*
 * Turns the portal's colour preference into an appearance. Each value from the setting object is
 * converted, then compared with the current one, and only a difference is announced.
 */
#include "platform/PortalColorScheme.h"

#include "platform/PortalSetting.h"

SystemColorScheme &SystemColorScheme::linuxBackend()
{
    static PortalColorScheme backend;
    return backend;
}

PortalColorScheme::PortalColorScheme(QDBusConnection bus)
    : m_setting(new PortalSetting(std::move(bus), QStringLiteral("org.freedesktop.appearance"),
                                  QStringLiteral("color-scheme"), this))
{
    connect(m_setting, &PortalSetting::valueChanged, this,
            [this](const QVariant &value) { setCurrent(fromPortalValue(value)); });
}

Appearance PortalColorScheme::fromPortalValue(const QVariant &value)
{
    const QVariant plain = PortalSetting::peel(value);
    bool ok = false;
    const uint scheme = plain.toUInt(&ok);
    // The type is checked because toUInt also converts strings and booleans: a string "1" stays
    // light, an int 1 is dark.
    const bool numeric = plain.metaType() == QMetaType::fromType<uint>()
        || plain.metaType() == QMetaType::fromType<int>();
    return numeric && ok && scheme == 1 ? Appearance::dark : Appearance::light;
}

void PortalColorScheme::start()
{
    m_setting->start();
}

void PortalColorScheme::setCurrent(Appearance appearance)
{
    if (appearance == m_current)
        return;
    // Stored before the signal, so a slot calling current() reads the new value.
    m_current = appearance;
    Q_EMIT changed();
}
