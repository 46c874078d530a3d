#pragma once

#include <QMainWindow>

class Updater;

// The program's one main window ("main"): the window frame, its menu and the
// content slot. Closing it only hides it, so it can be brought back as it was.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 980;
    static constexpr int kMinimumHeight = 640;
    static constexpr int kDefaultWidth = 1180;
    static constexpr int kDefaultHeight = 720;
    static constexpr qreal kAccentHeight = 1.5;

    MainWindow(Updater &updater, QWidget *content, QWidget *parent = nullptr);

Q_SIGNALS:
    void settingsRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenu(Updater &updater);
    void fitScreen();

    QSize m_firstSize;
    bool m_placed = false;
};
