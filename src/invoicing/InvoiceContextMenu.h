#pragma once

#include "models/InvoiceRow.h"

#include <functional>

class DesktopActions;
class QMenu;
class QWidget;

// The menu of one invoice row, built afresh for every request. It holds the row
// by value, since a refresh may reset the list while the menu is open, and looks
// for the PDF again when an item is chosen.
namespace InvoiceContextMenu {

struct Callbacks
{
    std::function<void()> markPaid;
    std::function<void()> markUnpaid;
    std::function<void()> clearFromList;
};

// Mark as Paid or Mark as Unpaid, separator, Open PDF, Show in Folder, separator,
// Clear from List. The PDF items are enabled when the row found a PDF on disk.
QMenu *build(const InvoiceRow &row, DesktopActions &desktop, const Callbacks &callbacks, QWidget *parent);

} // namespace InvoiceContextMenu
