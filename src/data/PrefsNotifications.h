#pragma once

#include <QLatin1StringView>
#include <QObject>

// The process-wide events around the user's settings: the invoice preferences were
// saved, and background tracking was switched on or off. The shell's AppContext owns
// the one instance and hands it to listeners by reference; the names identify the
// events wherever they are logged or bridged.
class PrefsNotifications : public QObject
{
    Q_OBJECT
public:
    static constexpr QLatin1StringView kPrefsChangedName{"com.vantle.hourloom.v2.prefsChanged"};
    static constexpr QLatin1StringView kTrackingToggledName{"com.vantle.hourloom.v2.trackingToggled"};


    void postPrefsChanged() { Q_EMIT prefsChanged(); }
    // The caller records the tracking intent before posting, so a listener that
    // re-reads it inside its grace period sees the new position.
    void postTrackingToggled(bool on) { Q_EMIT trackingToggled(on); }

Q_SIGNALS:
    void prefsChanged();
    void trackingToggled(bool on);

public:
    PrefsNotifications() = default;
};
