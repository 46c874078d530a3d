#pragma once

#include "kit/SettingsTab.h"
#include "shell/SettingsView.h"

class AppContext;

// Builds the page of each Settings tab with the program's services.
namespace SettingsPages {
// The page of each tab, built over the program's services.
SettingsView::PageFactory factory(AppContext &context);
}
