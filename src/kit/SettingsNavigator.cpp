#include "kit/SettingsNavigator.h"

SettingsNavigator &SettingsNavigator::shared()
{
    static SettingsNavigator navigator;
    return navigator;
}

void SettingsNavigator::setSelection(SettingsTab tab)
{
    if (tab == m_selection)
        return;
    m_selection = tab;
    Q_EMIT selectionChanged(tab);
}
