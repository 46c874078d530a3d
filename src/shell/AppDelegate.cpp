#include "shell/AppDelegate.h"

#include "platform/AppInfo.h"
#include "platform/UserDefaults.h"
#include "kit/SettingsNavigator.h"
#include "tracker/CoreNotifications.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

QString versionForNudge()
{
    const QString version = AppInfo::version();
    return version.isEmpty() ? QStringLiteral("?") : version;
}

bool isOrdinaryWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

}

AppDelegate::AppDelegate(AppServices &services, SettingsNavigator &settingsNavigator, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_settingsNavigator(settingsNavigator)
{
}

void AppDelegate::applicationDidFinishLaunching()
{
    m_services.applyActivationPolicy();
    m_services.applyAppearance();
    activateApplication();
    if (m_services.offerToMoveToApplications())
        return; // the copy will start once this process has quit
    m_services.setNotificationResponseHandler(
        [this](const QString &action, const QString &category) { didReceiveNotificationResponse(action, category); });

    // Two tasks, both after this handler has returned and in this order.
    QTimer::singleShot(0, this, [this] {
        m_services.registerNotificationCategories();
        m_services.startBreakReminders();
    });
    QTimer::singleShot(0, this, &AppDelegate::runStartupTasks);
}

void AppDelegate::runStartupTasks()
{
    m_services.stripQuarantine();
    // The launch goes on while the service manager thinks; the nudge waits for it.
    m_services.ensureAgentRunningIfInstalled(this, [this](bool agentEnabled) {
        nudgeEnableTrackingIfNeeded(m_services, agentEnabled, [this] { Q_EMIT launchTasksFinished(); });
    });
    registerLoginItemOnce();
}

void AppDelegate::registerLoginItemOnce()
{
    // A settings file that can't be read may say the user turned launch at login off.
    if (UserDefaults::fileUnusable())
        return;
    {
        auto defaults = UserDefaults::open();
        if (defaults->value(kLoginItemRegisteredKey, false).toBool())
            return;
        // Recorded before trying, so a registration that fails is not retried at every launch.
        defaults->setValue(kLoginItemRegisteredKey, true);
        defaults->sync();
    }
    m_services.registerLoginItem();
}

void AppDelegate::nudgeEnableTrackingIfNeeded(AppServices &services, bool agentEnabled,
                                              const std::function<void()> &done)
{
    const auto finish = [done] {
        if (done)
            done();
    };
    if (agentEnabled) {
        finish();
        return;
    }
    const QString version = versionForNudge();
    if (UserDefaults::fileUnusable()) {
        finish(); // whether this version already reminded is in the file that can't be read
        return;
    }
    {
        auto defaults = UserDefaults::open();
        const QVariant stored = defaults->value(kTrackingNudgeVersionKey);
        if (stored.typeId() == QMetaType::QString && stored.toString() == version) {
            finish();
            return;
        }
        // Stored before anything is shown: at most one reminder per version, even if posting fails.
        defaults->setValue(kTrackingNudgeVersionKey, version);
        defaults->sync();
    }
    AppServices *target = &services;
    services.requestNotificationAuthorization([target, finish] {
        target->promptEnableTracking();
        finish();
    });
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (hasVisibleWindows) {
        activateApplication();
        return true;
    }
    if (QWidget *window = findMainWindow()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
        return true;
    }
    activateApplication();
    return true;
}

QWidget *AppDelegate::findMainWindow()
{
    // By name first: other windows carry the program's name in their titles too.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows)
        if (isOrdinaryWindow(widget) && widget->objectName() == QLatin1String("main"))
            return widget;
    for (QWidget *widget : windows)
        if (isOrdinaryWindow(widget) && widget->windowTitle().contains(QStringLiteral("Hourloom")))
            return widget;
    return nullptr;
}

void AppDelegate::activateApplication()
{
    QWidget *front = QApplication::activeWindow();
    if (!front) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (isOrdinaryWindow(widget) && widget->isVisible()) {
                front = widget;
                break;
            }
        }
    }
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

void AppDelegate::didReceiveNotificationResponse(const QString &action, const QString &category)
{
    QTimer::singleShot(0, this, [this, action, category] { route(action, category); });
}

void AppDelegate::route(const QString &action, const QString &category)
{
    using namespace CoreNotifications;
    if (action == kTakeBreakAction) {
        m_services.userTookBreak();
    } else if (action == kKeepWorkingAction) {
        m_services.userKeptWorking();
    } else if (action == kIncludeIdleAction) {
        m_services.includeIdleTime();
    } else if (action == kDiscardIdleAction) {
        m_services.discardIdleTime();
    } else if (action == kOpenTrackingSettingsAction) {
        openTrackingSettings();
    } else if (action == UserNotificationCenter::kDefaultActionIdentifier) {
        if (category == kBreakReminderCategory)
            m_services.userKeptWorking();
        else if (category == kIdleReturnCategory)
            m_services.discardIdleTime();
        else if (category == kEnableTrackingCategory)
            openTrackingSettings();
    }
}

void AppDelegate::openTrackingSettings()
{
    m_settingsNavigator.setSelection(SettingsTab::tracking);
    // Settings comes up last, so it ends up in front of whatever window activation raised.
    activateApplication();
    m_services.showSettingsWindow();
}
