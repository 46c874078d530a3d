/*
 * Turns a tab into its title, a title back into its tab, and a tab into its symbol name. Both
 * title directions read one table, so they cannot drift apart.
 */
#include "kit/AppTab.h"

#include "platform/EnumText.h"

namespace AppTabInfo {

namespace {
constexpr EnumName<AppTab> kNames[] = {
    {AppTab::dashboard, u"Dashboard"}, {AppTab::insights, u"Insights"}, {AppTab::projects, u"Projects"},
    {AppTab::finance, u"Finance"},     {AppTab::invoices, u"Invoices"}, {AppTab::archive, u"Archive"}};
}

QString rawValue(AppTab tab)
{
    return EnumText::text(kNames, tab);
}

std::optional<AppTab> fromRawValue(const QString &raw)
{
    return EnumText::value(kNames, raw);
}

QString symbolName(AppTab tab)
{
    // There is no default case, so a compiler can warn when a new tab lacks a symbol; the empty
    // string is left for values outside the enum.
    switch (tab) {
    case AppTab::dashboard: return QStringLiteral("chart.pie");
    case AppTab::insights: return QStringLiteral("waveform.path.ecg");
    case AppTab::projects: return QStringLiteral("square.stack.3d.up");
    case AppTab::finance: return QStringLiteral("dollarsign.circle");
    case AppTab::invoices: return QStringLiteral("doc.text");
    case AppTab::archive: return QStringLiteral("archivebox");
    }
    return QString();
}

} // namespace AppTabInfo
