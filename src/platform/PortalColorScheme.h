#pragma once

#include "platform/SystemColorScheme.h"

#include <QDBusConnection>

class PortalSetting;

// Reads "color-scheme" of the desktop portal's "org.freedesktop.appearance"
// settings without blocking, and follows its SettingChanged signal.
class PortalColorScheme : public SystemColorScheme
{
    Q_OBJECT
public:
    explicit PortalColorScheme(QDBusConnection bus = QDBusConnection::sessionBus());

    Appearance current() const override { return m_current; }
    void start() override;

    // The portal's value to an appearance: 1 (prefer dark) is dark, anything else
    // (no preference, prefer light, a value of the wrong type) is light.
    static Appearance fromPortalValue(const QVariant &value);

private:
    void setCurrent(Appearance appearance);

    PortalSetting *m_setting;
    Appearance m_current = Appearance::light;
};
