/*
 * Holds the interface preferences in memory and mirrors them to the user settings. The constructor
 * loads each stored value or its default; after that the getters answer from memory and the
 * settings are only written. A setter updates the field, writes the value and then signals if it
 * differed. Two of them, for the dock icon and the open settings, also drive the activation
 * policy.
 */
#include "data/AppPreferences.h"

#include "data/UserDefaultsValue.h"
#include "platform/ActivationPolicy.h"
#include "platform/UserDefaults.h"

#include <QTimer>

#include <limits>

namespace {

template <typename Value>
bool assign(Value &field, Value value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The range is tested on the 64-bit value before the cast, which could otherwise change it. A
// missing, zero, negative or too large number gives the fallback: a stored 0 for the break
// interval loads as 60.
int positiveOr(std::optional<qint64> stored, int fallback)
{
    return stored && *stored > 0 && *stored <= std::numeric_limits<int>::max() ? int(*stored) : fallback;
}

}


AppPreferences::AppPreferences(ActivationPolicy *policy, QObject *parent)
    : QObject(parent), m_policy(policy)
{
    const auto settings = UserDefaults::open();
    const auto text = [&](const char *key) { return UserDefaultsValue::text(*settings, key).value_or(QString()); };
    m_theme = AppThemeInfo::fromRawValue(text(kThemeKey)).value_or(AppTheme::system);
    m_yourTimeMode = YourTimeModeInfo::fromRawValue(text(kYourTimeModeKey)).value_or(YourTimeMode::orbs);
    m_showsDockIcon = UserDefaultsValue::boolean(*settings, kShowsDockIconKey).value_or(true);
    m_breakRemindersEnabled = UserDefaultsValue::boolean(*settings, kBreakRemindersEnabledKey).value_or(true);
    m_breakIntervalMinutes = positiveOr(UserDefaultsValue::integer(*settings, kBreakIntervalKey), 60);
    m_breakDurationMinutes = positiveOr(UserDefaultsValue::integer(*settings, kBreakDurationKey), 10);
}

void AppPreferences::write(const char *key, const QVariant &value)
{
    const auto settings = UserDefaults::open();
    settings->setValue(QLatin1String(key), value);
    settings->sync();
}

void AppPreferences::setTheme(AppTheme theme)
{
    // The comparison has to happen before the field is overwritten, and the signal comes last, so
    // a listener finds the new value both in the getter and already handed to the settings.
    const bool changed = assign(m_theme, theme);
    write(kThemeKey, AppThemeInfo::rawValue(theme));
    if (changed)
        Q_EMIT themeChanged();
}

void AppPreferences::setYourTimeMode(YourTimeMode mode)
{
    const bool changed = assign(m_yourTimeMode, mode);
    write(kYourTimeModeKey, YourTimeModeInfo::rawValue(mode));
    if (changed)
        Q_EMIT yourTimeModeChanged();
}

void AppPreferences::setShowsDockIcon(bool shows)
{
    const bool changed = assign(m_showsDockIcon, shows);
    write(kShowsDockIconKey, shows);
    // Runs even for an unchanged value, so assigning the same value again reapplies the policy.
    applyActivationPolicy();
    if (changed)
        Q_EMIT showsDockIconChanged();
}

void AppPreferences::setSettingsOpen(bool open)
{
    // Nothing is stored here, so a repeated value can return at once without touching the policy
    // or the windows.
    if (!assign(m_settingsOpen, open))
        return;
    applyActivationPolicy();
    Q_EMIT settingsOpenChanged();
}

void AppPreferences::setBreakRemindersEnabled(bool enabled)
{
    const bool changed = assign(m_breakRemindersEnabled, enabled);
    write(kBreakRemindersEnabledKey, enabled);
    if (changed)
        Q_EMIT breakRemindersEnabledChanged();
}

void AppPreferences::setBreakIntervalMinutes(int minutes)
{
    const bool changed = assign(m_breakIntervalMinutes, minutes);
    write(kBreakIntervalKey, minutes);
    if (changed)
        Q_EMIT breakIntervalMinutesChanged();
}

void AppPreferences::setBreakDurationMinutes(int minutes)
{
    const bool changed = assign(m_breakDurationMinutes, minutes);
    write(kBreakDurationKey, minutes);
    if (changed)
        Q_EMIT breakDurationMinutesChanged();
}

void AppPreferences::applyActivationPolicy()
{
    if (!m_policy)
        return;
    ActivationPolicy &layer = *m_policy;
    // Taken before the policy changes, so the list holds the windows that were on screen until
    // then.
    const QList<QPointer<QWindow>> windows = layer.visibleWindows();
    // With the dock icon off, opening the settings makes the program regular, and closing them
    // turns it back to accessory.
    const bool regular = m_showsDockIcon || m_settingsOpen;
    layer.setPolicy(regular ? ActivationPolicy::Policy::regular : ActivationPolicy::Policy::accessory);
    if (regular) {
        layer.activate();
        return;
    }
    // Passing this as context drops the call if the preferences are destroyed first. The policy
    // object is captured by reference and must still exist when the call runs; the windows are
    // QPointers, which turn null when deleted.
    QTimer::singleShot(0, this, [&layer, windows] {
        for (const QPointer<QWindow> &window : windows) {
            if (window) // closed in the meantime
                layer.orderFrontRegardless(window);
        }
    });
}

