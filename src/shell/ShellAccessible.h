#pragma once

#include <QString>

class SidebarRow;

// What assistive technology reads of the shell. Each sidebar row is a page tab with
// a press action and the selected state, and the Invoices row's description names
// its overdue invoices while the dot shows; the Settings link is a link that can
// be pressed; the Settings window is a window named by its title. Without this
// they read as actionless filler.
namespace ShellAccessible {

// Registers the interfaces with Qt's accessibility; safe to call more than once.
void install();

// Tells listening assistive technology what changed on a row.
void selectionChanged(SidebarRow *row);
void descriptionChanged(SidebarRow *row);

// Empty for no overdue invoice.
QString overdueDescription(int count);

}
