/*
 * Stores the chosen tab and announces it only on a change.
 */
#include "kit/SettingsNavigator.h"


void SettingsNavigator::setSelection(SettingsTab tab)
{
    if (tab == m_selection)
        return;
    m_selection = tab;
    Q_EMIT selectionChanged(tab);
}
