#pragma once

#include "platform/MotionPreferences.h"

#include <QDBusConnection>

class PortalSetting;

// The desktop's "enable-animations" (GNOME's interface settings, which the portal
// also offers to other desktops' programs), read through the settings portal.
class PortalMotionPreferences : public MotionPreferences
{
    Q_OBJECT
public:
    explicit PortalMotionPreferences(QDBusConnection bus = QDBusConnection::sessionBus());

    bool reduceMotion() const override { return m_reduce; }
    void start() override;

    // Only an explicit false turns motion off; anything else keeps it on.
    static bool reduceFromPortalValue(const QVariant &value);

private:
    void setReduce(bool reduce);

    PortalSetting *m_setting;
    bool m_reduce = false;
};
