#pragma once

#include "platform/SystemColorScheme.h"

#include <QDBusConnection>
#include <QDBusVariant>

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

private Q_SLOTS:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void setCurrent(Appearance appearance);

    QDBusConnection m_bus;
    Appearance m_current = Appearance::light;
    bool m_started = false;
    bool m_heardChange = false; // a live change outranks the answer to our first read
};
