/*
 * Maps each Settings tab to its translated title, its symbol name and its position. The two
 * switches have no default branch, so a compiler that warns about unhandled enumerators points at
 * both when a tab is added.
 */
#include "kit/SettingsTab.h"

#include <QCoreApplication>

namespace SettingsTabInfo {

QString title(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::profile: return QCoreApplication::translate("SettingsTab", "Profile");
    case SettingsTab::invoiceDefaults: return QCoreApplication::translate("SettingsTab", "Invoice Defaults");
    case SettingsTab::clients: return QCoreApplication::translate("SettingsTab", "Clients");
    case SettingsTab::appearance: return QCoreApplication::translate("SettingsTab", "Appearance");
    case SettingsTab::tracking: return QCoreApplication::translate("SettingsTab", "Tracking");
    case SettingsTab::account: return QCoreApplication::translate("SettingsTab", "Account");
    case SettingsTab::about: return QCoreApplication::translate("SettingsTab", "About");
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the caller then
    // gets an empty string.
    return {};
}

QString symbolName(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::profile: return QStringLiteral("person.crop.circle");
    case SettingsTab::invoiceDefaults: return QStringLiteral("doc.text");
    case SettingsTab::clients: return QStringLiteral("person.2");
    case SettingsTab::appearance: return QStringLiteral("paintbrush");
    case SettingsTab::tracking: return QStringLiteral("record.circle");
    case SettingsTab::account: return QStringLiteral("person.crop.circle.badge.checkmark");
    case SettingsTab::about: return QStringLiteral("info.circle");
    }
    return {};
}

int index(SettingsTab tab)
{
    // The enumerators have no explicit values and count from 0 as declared: profile gives 0,
    // clients 2, about 6. Reordering them changes these numbers.
    return int(tab);
}

}
