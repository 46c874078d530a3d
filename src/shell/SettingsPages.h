#pragma once

#include "kit/SettingsTab.h"

class QWidget;

// Builds the page of each Settings tab with the program's services.
namespace SettingsPages {
QWidget *make(SettingsTab tab);
}
