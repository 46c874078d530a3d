#pragma once

#include "data/AppTheme.h"
#include "kit/FormPage.h"

class AppPreferences;
class SegmentedPicker;
class SwitchRow;

// The Appearance tab: the colour theme (follow the desktop, light or dark) and
// whether the program keeps a taskbar entry. Both are copied from the
// preferences once, when the tab is made; from then on the tab's own values lead
// and only a change is handed to the preferences, which store and apply it.
class SettingsAppearanceTab : public FormPage
{
    Q_OBJECT
public:
    explicit SettingsAppearanceTab(AppPreferences &preferences, QWidget *parent = nullptr);

    SegmentedPicker *themePicker() const { return m_picker; }
    SwitchRow *taskbarRow() const { return m_taskbar; }

private:
    void pickTheme(AppTheme theme);
    void setShowsInTaskbar(bool shows);

    AppPreferences &m_preferences;
    AppTheme m_theme;
    bool m_showsInTaskbar;
    SegmentedPicker *m_picker;
    SwitchRow *m_taskbar;
};
