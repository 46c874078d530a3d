#pragma once

#include "data/AppTheme.h"
#include "data/YourTimeMode.h"

#include <QObject>

// The user-interface preferences, each under its own "v2_…" key of the user
// settings and written the moment it is assigned. Values are read once, when
// the instance is made; a change signal fires only when a value really changes,
// while the write and the follow-up (appearance, activation policy) happen on
// every assignment. Main thread only.
class ActivationPolicy;

class AppPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppTheme theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(YourTimeMode yourTimeMode READ yourTimeMode WRITE setYourTimeMode NOTIFY yourTimeModeChanged)
    Q_PROPERTY(bool showsDockIcon READ showsDockIcon WRITE setShowsDockIcon NOTIFY showsDockIconChanged)
    Q_PROPERTY(bool settingsOpen READ settingsOpen WRITE setSettingsOpen NOTIFY settingsOpenChanged)
    Q_PROPERTY(bool breakRemindersEnabled READ breakRemindersEnabled WRITE setBreakRemindersEnabled NOTIFY
                   breakRemindersEnabledChanged)
    Q_PROPERTY(int breakIntervalMinutes READ breakIntervalMinutes WRITE setBreakIntervalMinutes NOTIFY
                   breakIntervalMinutesChanged)
    Q_PROPERTY(int breakDurationMinutes READ breakDurationMinutes WRITE setBreakDurationMinutes NOTIFY
                   breakDurationMinutesChanged)

public:
    static constexpr const char *kThemeKey = "v2_theme";
    static constexpr const char *kYourTimeModeKey = "v2_yourtime_view";
    static constexpr const char *kShowsDockIconKey = "v2_shows_dock_icon";
    static constexpr const char *kBreakRemindersEnabledKey = "v2_break_reminders_enabled";
    static constexpr const char *kBreakIntervalKey = "v2_break_interval_minutes";
    static constexpr const char *kBreakDurationKey = "v2_break_duration_minutes";


    // Loads from the user settings now.
    // Without an activation policy the taskbar presence is left alone.
    explicit AppPreferences(ActivationPolicy *policy = nullptr, QObject *parent = nullptr);

    AppTheme theme() const { return m_theme; }
    YourTimeMode yourTimeMode() const { return m_yourTimeMode; }
    bool showsDockIcon() const { return m_showsDockIcon; }
    bool settingsOpen() const { return m_settingsOpen; } // memory only, false at launch
    bool breakRemindersEnabled() const { return m_breakRemindersEnabled; }
    int breakIntervalMinutes() const { return m_breakIntervalMinutes; }
    int breakDurationMinutes() const { return m_breakDurationMinutes; }

    void setTheme(AppTheme theme);
    void setYourTimeMode(YourTimeMode mode);
    void setShowsDockIcon(bool shows);
    void setSettingsOpen(bool open);
    void setBreakRemindersEnabled(bool enabled);
    // Stored as given, without a lower bound; only the next launch falls back.
    void setBreakIntervalMinutes(int minutes);
    void setBreakDurationMinutes(int minutes);

    // Taskbar presence from `showsDockIcon` and `settingsOpen`: shown while either
    // is true. Going to the tray only, the windows that were on screen are raised
    // again one event-loop turn later, since losing the taskbar entry can drop them
    // behind other programs.
    void applyActivationPolicy();

Q_SIGNALS:
    void themeChanged();
    void yourTimeModeChanged();
    void showsDockIconChanged();
    void settingsOpenChanged();
    void breakRemindersEnabledChanged();
    void breakIntervalMinutesChanged();
    void breakDurationMinutesChanged();

private:
    static void write(const char *key, const QVariant &value);

    ActivationPolicy *m_policy;
    AppTheme m_theme = AppTheme::system;
    YourTimeMode m_yourTimeMode = YourTimeMode::orbs;
    bool m_showsDockIcon = true;
    bool m_settingsOpen = false;
    bool m_breakRemindersEnabled = true;
    int m_breakIntervalMinutes = 60;
    int m_breakDurationMinutes = 10;
};
