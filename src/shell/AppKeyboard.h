#pragma once

#include <QObject>

#include <functional>

// The keys that work in every window of the program, whatever has focus: Ctrl+Q
// quits, Ctrl+W closes the active window. Shortcuts attached to a window's actions
// only fire while that window is visible and not blocked by a sheet, so with the
// main window closed, or a sheet open, they would do nothing.
class AppKeyboard : public QObject
{
    Q_OBJECT
public:
    explicit AppKeyboard(std::function<void()> quit, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_quit;
};
