#pragma once

#include <QObject>

class MenuBarContextMenu;
class MenuBarLabel;
class MenuBarMenu;
class QSystemTrayIcon;

// The program's tray entry: the label's symbol as the icon, its text in the tooltip,
// the panel on a click and the same actions on the context menu. The label is made
// whether or not the desktop has a tray, because its refresh on data changes keeps
// the tracker status current for the whole process; without a tray the program still
// runs, and launching it again brings the main window back.
class AppContext;

class AppTray : public QObject
{
    Q_OBJECT
public:
    explicit AppTray(AppContext &context, QObject *parent = nullptr);
    ~AppTray() override;

    bool isShown() const;
    MenuBarLabel *label() const { return m_label; }
    MenuBarMenu *panel() const { return m_panel; }

    // "Hourloom", then the tracked application's short name while tracking.
    static QString toolTip(const QString &labelText);

Q_SIGNALS:
    void openMainWindowRequested();
    void settingsRequested();

private:
    void showLabel();
    void openPanel();

    MenuBarLabel *m_label = nullptr;
    MenuBarMenu *m_panel = nullptr;
    QSystemTrayIcon *m_icon = nullptr;
    QString m_iconSymbol;
    MenuBarContextMenu *m_menu = nullptr;
};
