#pragma once

#include <QWidget>

#include <functional>

class SettingsView;

// The Settings window: the settings view in a window that takes its size from
// it. While it is on screen the program keeps its taskbar entry.
class SettingsNavigator;

class SettingsWindow : public QWidget
{
    Q_OBJECT
public:
    SettingsWindow(SettingsNavigator &navigator, std::function<void(bool)> setSettingsOpen, QWidget *parent = nullptr);

    SettingsView *view() const { return m_view; }
    void present();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::function<void(bool)> m_setSettingsOpen;
    SettingsView *m_view;
};
