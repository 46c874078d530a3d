#pragma once

#include "kit/SettingsTab.h"

#include <QObject>

// The one choice of which Settings tab to show. Anything that opens Settings on a
// given tab sets it first; the open window follows it at once. Memory only: every
// launch starts on Profile.
class SettingsNavigator : public QObject
{
    Q_OBJECT
public:
    SettingsNavigator() = default;

    SettingsTab selection() const { return m_selection; }
    void setSelection(SettingsTab tab);

Q_SIGNALS:
    void selectionChanged(SettingsTab tab);

private:
    SettingsTab m_selection = SettingsTab::profile;
};
