#pragma once

#include <QObject>

class QMenu;
class QSystemTrayIcon;

// The program's tray entry. Without a tray on the desktop there is none, and the
// program still runs; launching it again brings the main window back.
class AppTray : public QObject
{
    Q_OBJECT
public:
    explicit AppTray(QObject *parent = nullptr);
    ~AppTray() override;

    bool isShown() const;

Q_SIGNALS:
    void openMainWindowRequested();
    void settingsRequested();

private:
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
};
