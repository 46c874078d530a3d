#pragma once

#include <QString>

// Hover texts as short lines. A plain tooltip is one line however long it is, so a
// sentence can cover the window it explains; breaking it at spaces keeps it a small
// block. A word longer than a line stays whole.
namespace ToolTipText {

inline constexpr int kColumns = 48;

QString wrapped(const QString &text, int columns = kColumns);

}
