/*
 * Shows the break reminder preferences and writes each change straight back. The preferences are
 * read once in the constructor; afterwards the widgets hold the current values and nothing here
 * reads the preferences again. The switch also decides whether the other controls can be used.
 * Both the preferences and the reminder manager are captured by reference in the click handlers,
 * so they must outlive the section.
 */
#include "settings/TrackingBreakSection.h"

#include "data/AppPreferences.h"
#include "kit/SwitchRow.h"
#include "kit/SymbolButton.h"
#include "kit/ToggleSwitch.h"
#include "kit/ValuePicker.h"
#include "settings/TrackingTexts.h"
#include "tracker/BreakReminderManager.h"

const QList<int> &TrackingBreakSection::intervalOptions()
{
    // In minutes and not evenly spaced: the last step goes from 90 to 120. The static list lives
    // until the program ends, so the returned reference stays valid.
    static const QList<int> options{15, 30, 45, 60, 75, 90, 120};
    return options;
}

const QList<int> &TrackingBreakSection::durationOptions()
{
    static const QList<int> options{5, 10, 15, 20, 30};
    return options;
}

TrackingBreakSection::TrackingBreakSection(AppPreferences &preferences, BreakReminderManager &breaks,
                                           QWidget *parent)
    : FormSection(TrackingTexts::breakHeader, parent)
    , m_switch(new SwitchRow(TrackingTexts::breakTitle, TrackingTexts::breakCaption))
    , m_interval(new ValuePicker(TrackingTexts::remindEvery, intervalOptions(), TrackingTexts::humanInterval))
    , m_duration(new ValuePicker(TrackingTexts::breakLengthTitle, durationOptions(), TrackingTexts::breakLength))
    , m_test(new SymbolButton(TrackingTexts::testNotification, QStringLiteral("bell.badge"),
                              SymbolButton::Style::Borderless))
{
    addRow(m_switch);
    addLabeledRow(TrackingTexts::remindEvery, m_interval);
    addLabeledRow(TrackingTexts::breakLengthTitle, m_duration);
    addTrailingRow(m_test);
    setFooter(TrackingTexts::breakFooter);

    // Taken once: the tab's own state leads from here on.
    m_switch->toggle()->setChecked(preferences.breakRemindersEnabled());
    m_interval->setValue(preferences.breakIntervalMinutes());
    m_duration->setValue(preferences.breakDurationMinutes());
    enableControls(preferences.breakRemindersEnabled());

    connect(m_switch->toggle(), &ToggleSwitch::clicked, this, [this, &preferences](bool on) {
        preferences.setBreakRemindersEnabled(on);
        // Has to be called here, since this section does not listen for changes in the
        // preferences.
        enableControls(on);
    });
    connect(m_interval, &ValuePicker::picked, this,
            [&preferences](int minutes) { preferences.setBreakIntervalMinutes(minutes); });
    connect(m_duration, &ValuePicker::picked, this,
            [&preferences](int minutes) { preferences.setBreakDurationMinutes(minutes); });
    // Goes to the reminder manager directly and changes no preference.
    connect(m_test, &QAbstractButton::clicked, this, [&breaks] { breaks.debugFireReminderNow(); });
}

void TrackingBreakSection::enableControls(bool on)
{
    // The switch itself is left out, or it could not be turned on again. Disabling the pickers
    // does not touch the stored interval and length, so they return unchanged with the switch.
    m_interval->setEnabled(on);
    m_duration->setEnabled(on);
    m_test->setEnabled(on);
}
