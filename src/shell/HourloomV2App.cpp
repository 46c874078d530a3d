#include "shell/StallMonitor.h"
#include "shell/HourloomV2App.h"

#include "shell/ActivationTokenScope.h"
#include "shell/AppContext.h"
#include "shell/AppKeyboard.h"
#include "style/BrandFont.h"
#include "shell/AppDelegate.h"
#include "shell/AppTray.h"
#include "kit/AfterFirstPaint.h"
#include "kit/BrandLogo.h"
#include "kit/BrandStyle.h"
#include "kit/FocusRing.h"
#include "kit/ViewportAccessible.h"
#include "shell/ContentView.h"
#include "shell/FeedUpdater.h"
#include "shell/LogEditHold.h"
#include "models/LogEdits.h"
#include "idle/IdleReturnWindowController.h"
#include "shell/MainWindow.h"
#include "shell/SettingsPages.h"
#include "shell/SettingsWindow.h"
#include "kit/SettingsNavigator.h"
#include "shell/SingleInstanceGuard.h"
#include "platform/AppInfo.h"
#include "platform/CrashReporter.h"
#include "data/DataFolderRecovery.h"
#include "tracker/CoreStatusReader.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

namespace {

constexpr int kApplicationFontPixels = 13;

// A minimised window is not on screen: asking again should bring it back.
bool onScreen(const QWidget *window)
{
    return window && window->isVisible() && !window->isMinimized();
}

}

HourloomV2App::HourloomV2App(AppContext &context, QObject *parent)
    : HourloomV2App(context, AppServices::live(context), parent)
{
}

HourloomV2App::HourloomV2App(AppContext &context, AppServices services, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_services(std::move(services))
    , m_delegate(std::make_unique<AppDelegate>(m_services, context.settingsNavigator))
{
    m_guard = new SingleInstanceGuard(AppInfo::applicationId(), this);
    if (m_guard->claim(ActivationTokenScope::launchToken()) == SingleInstanceGuard::Role::Secondary) {
        m_secondInstance = true;
        return;
    }
    connect(m_guard, &SingleInstanceGuard::activationRequested, this, &HourloomV2App::answerActivation);
    // Only now is this the one copy that writes the data folder: an action a crash
    // interrupted is finished or undone before any screen reads the files it touched.
    DataFolderRecovery::run();

    m_context.crashReporter.start(crashReporterSettings(AppInfo::version()));
    m_updater = new FeedUpdater(FeedUpdater::configuredFeed(), this);

    QApplication::setWindowIcon(QIcon(BrandLogo::assetPath(QStringLiteral("HourloomLogo"))));
    // One typeface everywhere: menus, dialogs and stock controls too, not only what we paint.
    QApplication::setFont(BrandFont::system(kApplicationFontPixels));
    // One look for stock controls too: scroll bars and fields on every screen and sheet.
    BrandStyle::install();
    m_keyboard = new AppKeyboard([] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }, this);
    qApp->installEventFilter(m_keyboard);
    // Installed last, so that it sees input first, Ctrl+Q included.
    qApp->installEventFilter(new LogEditHold(LogEdits::activity(), this));
    FocusRing::follow();
    ViewportAccessible::install();
    QApplication::setQuitOnLastWindowClosed(AppDelegate::applicationShouldTerminateAfterLastWindowClosed());
    m_services.showSettingsWindow = [this] { showSettings(); };
    buildScenes();
    QTimer::singleShot(0, m_delegate.get(), &AppDelegate::applicationDidFinishLaunching);
}

HourloomV2App::~HourloomV2App()
{
    delete m_mainWindow;
    delete m_settingsWindow;
}

MainWindow *HourloomV2App::mainWindow() const { return m_mainWindow; }
SettingsWindow *HourloomV2App::settingsWindow() const { return m_settingsWindow; }

QString HourloomV2App::appVersion()
{
    const QString version = AppInfo::version();
    return version.isEmpty() ? QStringLiteral("2.2.0") : version;
}

void HourloomV2App::buildScenes()
{
    // The log is read on a worker while the windows are built: the Dashboard's first
    // figures then wait for the reading's remainder only, not for all of it.
    m_context.sessionLog.renew();
    // The status as it stands at launch; from here on it is read once per change batch.
    m_context.status.refresh();

    // The tracker asks about idle time through the status file; the prompt
    // floats on its own, whether or not a window is open.
    m_context.idleReturn.follow(m_context.status);

    StallMonitor::startIfLogged(this);
    auto *content = new ContentView(m_context);
    m_mainWindow = new MainWindow(*m_updater, content);
    connect(m_mainWindow, &MainWindow::settingsRequested, this, &HourloomV2App::showSettings);
    connect(content, &ContentView::openSettings, this, &HourloomV2App::showSettings);
    // The tray icon and its panel are built once the window is on screen: the launch
    // paints first.
    AfterFirstPaint::run(content, [this] { buildTray(); });
    // A single-window program comes up with its window on screen.
    m_mainWindow->show();
}

void HourloomV2App::buildTray()
{
    m_tray = new AppTray(m_context, this);
    connect(m_tray, &AppTray::openMainWindowRequested, this, &HourloomV2App::showMainWindow);
    connect(m_tray, &AppTray::settingsRequested, this, &HourloomV2App::showSettings);
}

void HourloomV2App::showMainWindow()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void HourloomV2App::showSettings()
{
    if (!m_settingsWindow)
        m_settingsWindow = new SettingsWindow(m_services.setSettingsOpen, m_context.settingsNavigator,
                                              SettingsPages::factory(m_context, [this] { showMainWindow(); }));
    m_settingsWindow->present(onScreen(m_mainWindow) ? m_mainWindow.data() : nullptr);
}

bool HourloomV2App::hasWindowOnScreen() const
{
    // Only the program's own windows count: the tray's icon window, popups and
    // tooltips are top-level widgets too, and would hide a closed main window.
    return onScreen(m_mainWindow) || onScreen(m_settingsWindow);
}

QWidget *HourloomV2App::frontWindow() const
{
    const bool mainShown = onScreen(m_mainWindow);
    const bool settingsShown = onScreen(m_settingsWindow);
    if (settingsShown && (!mainShown || m_settingsWindow->isActiveWindow()))
        return m_settingsWindow;
    return mainShown ? m_mainWindow.data() : nullptr;
}

void HourloomV2App::answerActivation(const QString &activationToken)
{
    const ActivationTokenScope token(activationToken);
    // Raised here rather than by the delegate's search of the top-level windows,
    // which would also find the tray's icon window.
    QWidget *front = frontWindow();
    if (!front) {
        m_delegate->applicationShouldHandleReopen(false);
        front = frontWindow();
    }
    if (!front)
        return;
    token.present(front->windowHandle());
    front->raise();
    front->activateWindow();
}
