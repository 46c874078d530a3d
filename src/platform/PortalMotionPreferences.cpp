/*
 * Derives reduced motion from the desktop's animation switch. Values from the setting object are
 * inverted, since animations off means reduce on, and only a change is announced.
 */
#include "platform/PortalMotionPreferences.h"

#include "platform/PortalSetting.h"

MotionPreferences &MotionPreferences::linuxBackend()
{
    static PortalMotionPreferences backend;
    return backend;
}

PortalMotionPreferences::PortalMotionPreferences(QDBusConnection bus)
    : m_setting(new PortalSetting(std::move(bus), QStringLiteral("org.gnome.desktop.interface"),
                                  QStringLiteral("enable-animations"), this))
{
    connect(m_setting, &PortalSetting::valueChanged, this,
            [this](const QVariant &value) { setReduce(reduceFromPortalValue(value)); });
}

bool PortalMotionPreferences::reduceFromPortalValue(const QVariant &value)
{
    const QVariant plain = PortalSetting::peel(value);
    // The type test comes first because an invalid variant also converts to false and would
    // otherwise switch motion off.
    return plain.metaType() == QMetaType::fromType<bool>() && !plain.toBool();
}

void PortalMotionPreferences::start()
{
    m_setting->start();
}

void PortalMotionPreferences::setReduce(bool reduce)
{
    if (reduce == m_reduce)
        return;
    m_reduce = reduce;
    Q_EMIT changed();
}
