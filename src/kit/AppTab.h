#pragma once

#include <QString>
#include <optional>

// The six tabs of the main window, in sidebar order.
enum class AppTab { dashboard, insights, projects, finance, invoices, archive };

namespace AppTabInfo {
inline constexpr AppTab allCases[] = {AppTab::dashboard, AppTab::insights, AppTab::projects,
                                      AppTab::finance,   AppTab::invoices, AppTab::archive};

// The title shown in the sidebar, and what the window state file stores under "tab".
QString rawValue(AppTab tab);
// Exact texts only: "dashboard" is no tab.
std::optional<AppTab> fromRawValue(const QString &raw);
// The symbol name drawn beside the title.
QString symbolName(AppTab tab);
}
