#pragma once

#include "kit/FormSection.h"

class AppPreferences;
class BreakReminderManager;
class SwitchRow;
class SymbolButton;
class ValuePicker;

// "Break reminders": the switch, the interval and the break length, each stored
// in the preferences the moment it changes, and a test reminder.
class TrackingBreakSection : public FormSection
{
    Q_OBJECT
public:
    static const QList<int> &intervalOptions();
    static const QList<int> &durationOptions();

    TrackingBreakSection(AppPreferences &preferences, BreakReminderManager &breaks, QWidget *parent = nullptr);

    SwitchRow *switchRow() const { return m_switch; }
    ValuePicker *intervalPicker() const { return m_interval; }
    ValuePicker *durationPicker() const { return m_duration; }
    SymbolButton *testButton() const { return m_test; }

private:
    void enableControls(bool on);

    SwitchRow *m_switch;
    ValuePicker *m_interval;
    ValuePicker *m_duration;
    SymbolButton *m_test;
};
