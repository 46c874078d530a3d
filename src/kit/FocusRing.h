#pragma once

#include <Qt>

// A painted control shows its focus ring when the keyboard brought the focus
// there, not when a click or the window's activation did: a ring on the first
// row every time the window opens reads as a selection.
namespace FocusRing {

inline bool forReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

}
