#pragma once

#include "kit/SettingsTab.h"
#include "shell/SettingsView.h"

#include <QWidget>

#include <functional>

class SettingsNavigator;

// The Settings window: the settings view in a window that takes its size from
// it, titled with the tab it shows and "Settings" (the
// desktop adds the program's name), on the main window's
// backdrop colour. Escape closes it. While it is on screen the program keeps its
// taskbar entry. There is one per program: showing it on a tab switches the open
// window rather than opening another.
class SettingsWindow : public QWidget
{
    Q_OBJECT
public:
    SettingsWindow(std::function<void(bool)> setSettingsOpen, SettingsNavigator &navigator,
                   SettingsView::PageFactory makePage, QWidget *parent = nullptr);

    SettingsView *view() const { return m_view; }
    // Shows the window, centred over `over` when it was not yet on screen.
    void present(const QWidget *over = nullptr);

    static QString titleFor(SettingsTab tab);
    void showOn(SettingsTab tab);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(bool)> m_setSettingsOpen;
    SettingsNavigator &m_navigator;
    SettingsView *m_view;
};
