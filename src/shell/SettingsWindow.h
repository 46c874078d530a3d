#pragma once

#include "kit/SettingsTab.h"
#include "shell/SettingsView.h"

#include <QWidget>

#include <functional>

class SettingsNavigator;

// The Settings window: the settings view in a window that takes its size from
// it, named after the tab it shows. While it is on screen the program keeps its
// taskbar entry. There is one per program: showing it on a tab switches the open
// window rather than opening another.
class SettingsWindow : public QWidget
{
    Q_OBJECT
public:
    SettingsWindow(std::function<void(bool)> setSettingsOpen, SettingsNavigator &navigator,
                   SettingsView::PageFactory makePage, QWidget *parent = nullptr);

    SettingsView *view() const { return m_view; }
    void present();
    void showOn(SettingsTab tab);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::function<void(bool)> m_setSettingsOpen;
    SettingsNavigator &m_navigator;
    SettingsView *m_view;
};
