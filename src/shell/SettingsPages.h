#pragma once

#include "kit/SettingsTab.h"
#include "shell/SettingsView.h"

#include <functional>

class AppContext;

// Builds the page of each Settings tab with the program's services.
namespace SettingsPages {
// The page of each tab, built over the program's services. `showMainWindow`
// opens the main window or brings it forward ("Getting Started" in About).
SettingsView::PageFactory factory(AppContext &context, std::function<void()> showMainWindow = {});
}
