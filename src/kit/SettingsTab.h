/*
 * Names the Settings tabs and offers a list to iterate over, with lookups for title, symbol and
 * position.
 */
#pragma once

#include <QString>

#include <array>

// The Settings window's tabs, in their order on screen. Never written to disk.
enum class SettingsTab { profile, invoiceDefaults, clients, appearance, tracking, account, about };

namespace SettingsTabInfo {

// Keeps the enumeration's order, so allCases[index(tab)] is `tab`. A new tab needs an entry here
// and a larger size.
inline constexpr std::array<SettingsTab, 7> allCases{SettingsTab::profile,    SettingsTab::invoiceDefaults,
                                                     SettingsTab::clients,    SettingsTab::appearance,
                                                     SettingsTab::tracking,   SettingsTab::account,
                                                     SettingsTab::about};

QString title(SettingsTab tab);
QString symbolName(SettingsTab tab);
int index(SettingsTab tab);

}
