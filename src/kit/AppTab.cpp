#include "kit/AppTab.h"

namespace AppTabInfo {

QString rawValue(AppTab tab)
{
    switch (tab) {
    case AppTab::dashboard: return QStringLiteral("Dashboard");
    case AppTab::insights: return QStringLiteral("Insights");
    case AppTab::projects: return QStringLiteral("Projects");
    case AppTab::finance: return QStringLiteral("Finance");
    case AppTab::invoices: return QStringLiteral("Invoices");
    case AppTab::archive: return QStringLiteral("Archive");
    }
    return QStringLiteral("Dashboard");
}

std::optional<AppTab> fromRawValue(const QString &raw)
{
    for (AppTab tab : allCases)
        if (rawValue(tab) == raw)
            return tab;
    return std::nullopt;
}

QString symbolName(AppTab tab)
{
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
