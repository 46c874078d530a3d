#pragma once

#include "models/ArchiveGroup.h"

#include <functional>

class QMenu;
class QWidget;

// The menu of one Archive row, built afresh for every request. Each action gets the
// group as it was when the menu opened: a refresh may replace the list meanwhile.
namespace ArchiveContextMenu {

using Action = std::function<void(const ArchiveGroup &)>;

struct Callbacks
{
    Action viewInProjects;
    Action restoreToProjects;
    Action clearFromList;
    Action deleteSession;
};

// "View in Projects →", "Restore to Projects" (not for a live session), separator,
// "Clear from list", "Delete session…".
QMenu *build(const ArchiveGroup &group, const Callbacks &callbacks, QWidget *parent);

} // namespace ArchiveContextMenu
