#pragma once

#include "shell/AppContext.h"
#include "shell/AppServices.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AppDelegate;
class AppKeyboard;
class AppTray;
class MainWindow;
class SettingsWindow;
class SingleInstanceGuard;
class Updater;

// The running program. Construction decides first whether this launch is the one
// instance: a second launch hands over to the first and builds nothing at all.
// Otherwise it starts the crash reporter and the updater, builds the tray, the
// main window and the Settings window, and queues the launch sequence.
class HourloomV2App : public QObject
{
    Q_OBJECT
public:
    // The running program over `context`, with the live services or the given ones.
    explicit HourloomV2App(AppContext &context = AppContext::process(), QObject *parent = nullptr);
    HourloomV2App(AppContext &context, AppServices services, QObject *parent = nullptr);
    ~HourloomV2App() override;

    bool isSecondInstance() const { return m_secondInstance; }

    // The version shown in the main window's title.
    static QString appVersion();

    AppDelegate *appDelegate() const { return m_delegate.get(); }
    MainWindow *mainWindow() const;
    SettingsWindow *settingsWindow() const;
    // None until the main window has first painted.
    AppTray *tray() const { return m_tray; }
    Updater *updater() const { return m_updater; }
    AppServices &services() { return m_services; }
    AppContext &context() { return m_context; }

    // What a second launch decides from: is the main or the Settings window on screen.
    bool hasWindowOnScreen() const;

private:
    void buildScenes();
    void buildTray();
    void showMainWindow();
    void showSettings();
    void answerActivation(const QString &activationToken);
    QWidget *frontWindow() const;

    AppContext &m_context;
    AppServices m_services;
    std::unique_ptr<AppDelegate> m_delegate;
    SingleInstanceGuard *m_guard = nullptr;
    AppKeyboard *m_keyboard = nullptr;
    bool m_secondInstance = false;
    Updater *m_updater = nullptr;
    AppTray *m_tray = nullptr;
    QPointer<MainWindow> m_mainWindow;
    QPointer<SettingsWindow> m_settingsWindow;
};
