#include "shell/AppKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool isCtrl(const QKeyEvent *key, int code)
{
    return key->key() == code && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Ctrl+W closes what a user sees as a window; a menu or the tray panel closes
// itself on Escape and on a click outside.
QWidget *closableActiveWindow()
{
    QWidget *window = QApplication::activeWindow();
    if (!window || (window->windowType() & Qt::Popup) == Qt::Popup)
        return nullptr;
    return window;
}

}

AppKeyboard::AppKeyboard(std::function<void()> quit, QObject *parent)
    : QObject(parent), m_quit(std::move(quit))
{
}

bool AppKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (isCtrl(key, Qt::Key_Q)) {
        m_quit();
        return true;
    }
    if (isCtrl(key, Qt::Key_W)) {
        if (QWidget *window = closableActiveWindow()) {
            window->close();
            return true;
        }
    }
    return false;
}
