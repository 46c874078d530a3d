#pragma once

#include "tray/MenuBarPanelModel.h"

#include <QMenu>

class MenuBarMenu;

// The tray icon's right-click menu: the panel's own actions as menu entries, rebuilt
// from a fresh panel refresh each time it opens, for desktops where a click on the
// icon does not reach the program.
class MenuBarContextMenu : public QMenu
{
    Q_OBJECT
public:
    explicit MenuBarContextMenu(MenuBarMenu &panel, QWidget *parent = nullptr);

    // Fills the menu from the panel's current state.
    void rebuild();

private:
    void addLightroomMenu(const MenuBarPanelModel &model);

    MenuBarMenu &m_panel;
};
