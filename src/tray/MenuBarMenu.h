#pragma once

#include "tray/MenuBarPanelModel.h"
#include "data/MajorSessionStore.h"
#include "tracker/CoreStatusState.h"

#include <QDateTime>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class BreakReminderManager;
class CoreInstaller;
class CoreStatusReader;
class MenuBarPanelContent;
class PrefsNotifications;
class RunningApplications;
class SettingsNavigator;

// The tray's panel: what the tracker is doing, pause and resume, the Lightroom album
// choice, the bundle session and the program's own actions. It keeps its own
// snapshot of the tracker, takes a full refresh each time it is shown and, while on
// screen, re-reads only the tracker's state every two seconds and on each flip of the
// background-tracking switch. The user's own actions change the snapshot at once,
// ahead of the tracker's confirmation.
class MenuBarMenu : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStatusTickMs = 2000;

    // What the panel reads and drives; every one outlives the panel.
    struct Services
    {
        CoreStatusReader &status;
        BreakReminderManager &breaks;
        const CoreInstaller &installer;
        PrefsNotifications &prefsNotifications;
        SettingsNavigator &settingsNavigator;
        RunningApplications &runningApps;
    };

    explicit MenuBarMenu(const Services &services, QWidget *parent = nullptr);

    // Shows the panel next to `anchor` (the tray icon, or the pointer), inside the screen.
    void popUp(const QRect &anchor);

    void refreshPanel();
    void applyTrackingState();
    void snapshotApply(bool paused);

    // The panel's rows for its current state, at `now`.
    MenuBarPanelModel model(const QDateTime &now) const;
    MenuBarPanelContent *content() const { return m_content; }
    bool isStatusTickRunning() const { return m_statusTimer.isActive(); }

    const CoreStatusState &snapshot() const { return m_snapshot; }
    bool trackingOn() const { return m_trackingOn; }
    std::optional<QDateTime> breakEndsAt() const { return m_breakEndsAt; }
    std::optional<MajorSessionStore::State> majorState() const { return m_majorState; }

    // "m:ss", or "h:mm:ss" from an hour on; no start, or one in the future, is "0:00".
    static QString majorElapsed(const MajorSessionStore::State &state, const QDateTime &now);

    // The actions behind the rows; the tray's context menu runs the same ones.
    void pauseRowAction(MenuBarPanelModel::PauseRow row);
    void chooseAlbum(const std::optional<QString> &album);
    void startBundleSession();
    void stopBundleSession();
    void openDevelopmentFund();

    // Asks for a bundle session's name and calls back later with the trimmed name, or
    // absent; it must never call back after `receiver` is gone.
    using NamePrompt = std::function<void(QObject *receiver, std::function<void(const std::optional<QString> &)>)>;
    void setNamePrompt(NamePrompt prompt) { m_namePrompt = std::move(prompt); }

Q_SIGNALS:
    void openMainWindowRequested();
    void settingsRequested();
    void quitRequested();
    void panelChanged(); // the rows were redrawn

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void render();
    void connectContent();
    void addShortcuts();
    void openSettingsOnTrackingTab();
    MenuBarPanelModel::Header header(const QDateTime &now) const;

    Services m_services;
    MenuBarPanelContent *m_content = nullptr;
    NamePrompt m_namePrompt;

    CoreStatusState m_snapshot;
    qint64 m_elapsedAtOpen = 0;
    std::optional<QDateTime> m_breakEndsAt;
    std::optional<QString> m_selectedAlbum;
    std::optional<QString> m_autoAlbum;
    std::optional<MajorSessionStore::State> m_majorState;
    bool m_trackingOn = true;
    bool m_refreshedForShow = false;
    QTimer m_statusTimer;
};
