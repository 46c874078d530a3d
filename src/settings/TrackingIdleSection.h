#pragma once

#include "data/IdleSettingsStore.h"
#include "kit/FormSection.h"

#include <functional>
#include <optional>

class BrandText;
class SwitchRow;
class ValuePicker;

// "Idle detection": the tracker's idle switch and threshold, stored in the data
// folder at every change, and a preview of the prompt shown on return.
class TrackingIdleSection : public FormSection
{
    Q_OBJECT
public:
    static const QList<int> &thresholdOptions(); // 5 … 60 in steps of 5

    // `preview` opens the idle-return prompt as a real return would.
    TrackingIdleSection(std::function<void()> preview, QWidget *parent = nullptr);

    IdleSettings settings() const { return m_settings; }
    SwitchRow *switchRow() const { return m_switch; }
    ValuePicker *picker() const { return m_picker; }
    BrandText *errorText() const { return m_error; }

private:
    void store(IdleSettings wanted);
    void show();

    IdleSettings m_settings;
    SwitchRow *m_switch;
    ValuePicker *m_picker;
    BrandText *m_error;
};
