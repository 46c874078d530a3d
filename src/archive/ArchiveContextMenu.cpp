/*
 * Builds a row's popup menu and ties its entries to the caller's callbacks; showing the menu is
 * left to the caller.
 */
#include "archive/ArchiveContextMenu.h"

#include "kit/PopupLook.h"
#include "kit/SymbolIcon.h"
#include "style/BrandColor.h"

#include <QMenu>

namespace ArchiveContextMenu {

namespace {

QAction *addEntry(QMenu *menu, const QString &title, const ArchiveGroup &group, const Action &action)
{
    QAction *entry = menu->addAction(title);
    // The lambda holds its own copies of the group and the callback, so neither reference needs to
    // outlive build().
    QObject::connect(entry, &QAction::triggered, menu, [group, action] {
        // An unset callback leaves its entry visible but without effect.
        if (action)
            action(group);
    });
    return entry;
}

} // namespace

QMenu *build(const ArchiveGroup &group, const Callbacks &callbacks, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setAccessibleName(group.name);
    addEntry(menu, QStringLiteral("View in Projects \u2192"), group, callbacks.viewInProjects);
    if (group.state != PipelineState::live)
        addEntry(menu, QStringLiteral("Restore to Projects"), group, callbacks.restoreToProjects);
    menu->addSeparator();
    addEntry(menu, QStringLiteral("Clear from list"), group, callbacks.clearFromList);
    QAction *remove = addEntry(menu, QStringLiteral("Delete session\u2026"), group, callbacks.deleteSession);
    remove->setIcon(SymbolIcon::icon(QStringLiteral("trash"), BrandColor::red()));
    PopupLook::markDestructive(remove);
    return menu;
}

} // namespace ArchiveContextMenu
