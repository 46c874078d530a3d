/*
 * Draws the tray panel from cached values and turns its clicks into calls on the services.
 * refreshPanel reads all of the cached values, applyTrackingState only the tracker's state, and
 * both end in render, which builds a new model and hands it to the content widget. Pause, album
 * and bundle actions call a service or store, update the cache and render at once. For the pause
 * state that update is provisional: the next read of the tracker replaces it with what the reader
 * reports.
 */
#include "tray/MenuBarMenu.h"

#include "platform/DesktopOpen.h"
#include "tray/DevelopmentFund.h"
#include "tray/MajorSessionNamePrompt.h"
#include "tray/MenuBarPanelContent.h"
#include "tray/MenuBarPanelTexts.h"
#include "platform/Clock.h"
#include "platform/RunningApplications.h"
#include "kit/ClockTime.h"
#include "kit/SettingsNavigator.h"
#include "tracker/BreakReminderManager.h"
#include "tracker/CoreInstaller.h"
#include "tracker/CoreStatusReader.h"
#include "tracker/LightroomAlbumStore.h"
#include "data/SignalFiles.h"
#include "data/PrefsNotifications.h"

#include <QAction>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

using PauseRow = MenuBarPanelModel::PauseRow;
using Kind = CoreStatusState::Kind;

namespace {

MenuBarPanelModel::Header headerLine(const QString &title, const QString &subtitle)
{
    MenuBarPanelModel::Header header;
    header.title = title;
    header.subtitle = subtitle;
    return header;
}

QStringList runningApplicationIds(RunningApplications &apps)
{
    QStringList ids;
    for (const RunningApplication &app : apps.list())
        ids.append(app.bundleIdentifier);
    return ids;
}

// Below the anchor when it sits in the upper half of its screen, above it otherwise,
// and always inside the screen's free area.
QPoint panelPosition(const QRect &anchor, const QSize &size)
{
    // No screen contains the point when the anchor lies outside them all, so the primary screen
    // stands in.
    QScreen *screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(anchor.topLeft(), size);
    const bool below = anchor.center().y() < area.center().y();
    // For a 300x400 panel, a 24x24 anchor at (1800, 0) and a free area of 1920x1080 at the origin,
    // the centre is (1811, 11), so the panel goes below: x = 1811 - 150 = 1661 and y = 23 + 4 =
    // 27. The clamp then pulls x back to 1620.
    QPoint pos(anchor.center().x() - size.width() / 2, below ? anchor.bottom() + 4 : anchor.top() - 4 - size.height());
    // QRect's right and bottom are the last pixels inside, hence the + 1. The inner max keeps the
    // upper bound from dropping under the lower one when the panel is larger than the area, which
    // std::clamp does not allow; such a panel starts at the area's left or top edge.
    pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - size.width() + 1)));
    pos.setY(std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() - size.height() + 1)));
    return pos;
}

} // namespace

MenuBarMenu::MenuBarMenu(const Services &services, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_services(services)
{
    setObjectName(QStringLiteral("menuBarMenu"));
    // Where the desktop cannot show a popup without a parent window (Wayland, with
    // no window of ours open), the panel becomes a window of its own: it is named.
    setWindowTitle(QStringLiteral("Hourloom"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Ties the widget's size to the layout's hint, so the panel grows and shrinks as rows come and
    // go.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_content = new MenuBarPanelContent(this);
    layout->addWidget(m_content);

    // The default prompt, which setNamePrompt can replace. It returns before the user has
    // answered; the name arrives only through done.
    m_namePrompt = [](QObject *receiver, std::function<void(const std::optional<QString> &)> done) {
        MajorSessionNamePrompt::ask(receiver, std::move(done));
    };

    m_statusTimer.setInterval(kStatusTickMs);
    connect(&m_statusTimer, &QTimer::timeout, this, &MenuBarMenu::applyTrackingState);
    // A hidden panel can ignore the switch, because showing it reads everything again.
    connect(&m_services.prefsNotifications, &PrefsNotifications::trackingToggled, this, [this] {
        if (isVisible())
            applyTrackingState();
    });
    // The manager's answer about the agent comes after the read that asked it.
    connect(&m_services.status, &CoreStatusReader::stateChanged, this, [this] {
        // Of the header texts only the NeverRan ones depend on whether the agent is enabled, so a
        // redraw is enough. Rendering without a refresh also keeps this handler from starting
        // another read while the reader is reporting a change.
        if (isVisible() && m_snapshot.kind == Kind::NeverRan)
            render();
    });
    connectContent();
    addShortcuts();
    // Nothing is read until the panel is first shown: building the tray stays cheap.
}

void MenuBarMenu::connectContent()
{
    connect(m_content, &MenuBarPanelContent::trackingOffBannerClicked, this, &MenuBarMenu::openSettingsOnTrackingTab);
    connect(m_content, &MenuBarPanelContent::pauseRowClicked, this, &MenuBarMenu::pauseRowAction);
    connect(m_content, &MenuBarPanelContent::albumChosen, this, &MenuBarMenu::chooseAlbum);
    connect(m_content, &MenuBarPanelContent::startBundleClicked, this, &MenuBarMenu::startBundleSession);
    connect(m_content, &MenuBarPanelContent::stopBundleClicked, this, &MenuBarMenu::stopBundleSession);
    // Hides before emitting, so the panel is already gone when the receiver acts; settings and
    // quit keep the same order.
    connect(m_content, &MenuBarPanelContent::openHourloomClicked, this, [this] {
        hide();
        Q_EMIT openMainWindowRequested();
    });
    connect(m_content, &MenuBarPanelContent::settingsClicked, this, [this] {
        hide();
        Q_EMIT settingsRequested();
    });
    connect(m_content, &MenuBarPanelContent::developmentFundClicked, this, &MenuBarMenu::openDevelopmentFund);
    connect(m_content, &MenuBarPanelContent::quitClicked, this, [this] {
        hide();
        Q_EMIT quitRequested();
    });
}

void MenuBarMenu::addShortcuts()
{
    // Each shortcut fires a signal of the content widget, so the key and the row share one
    // handler. The window context limits the keys to times when the panel's window is active.
    auto add = [this](const QKeySequence &keys, const char *name, auto slot) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, m_content, slot);
        addAction(action);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Comma), "settingsShortcut", &MenuBarPanelContent::settingsClicked);
    add(QKeySequence(Qt::CTRL | Qt::Key_Q), "quitShortcut", &MenuBarPanelContent::quitClicked);
}

void MenuBarMenu::popUp(const QRect &anchor)
{
    // A second click on the icon closes the panel instead of placing it again.
    if (isVisible()) {
        hide();
        return;
    }
    // Sized before it is placed, so it never shows at a stale spot.
    refreshPanel();
    adjustSize();
    move(panelPosition(anchor, size()));
    // Tells showEvent that the values are fresh, so one opening does not read everything twice. It
    // has to be set before show(), which delivers that event.
    m_refreshedForShow = true;
    show();
    raise();
    activateWindow();
    m_content->focusFirstRow();
}

void MenuBarMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Reads and clears the flag in one step, so it covers a single show; a show that did not come
    // through popUp refreshes here.
    if (!std::exchange(m_refreshedForShow, false))
        refreshPanel();
    m_statusTimer.start();
}

void MenuBarMenu::hideEvent(QHideEvent *event)
{
    m_statusTimer.stop();
    QWidget::hideEvent(event);
}

// Reads everything the panel shows, then leaves the tracking switch and the redraw to
// applyTrackingState. That call has to stay last, because rendering uses the values cached above
// it. The elapsed time is taken only here, so the duration shown stands still between full
// refreshes, however many status ticks pass.
void MenuBarMenu::refreshPanel()
{
    CoreStatusReader &reader = m_services.status;
    reader.refresh();
    m_snapshot = reader.state();
    m_elapsedAtOpen = reader.liveElapsedSeconds(Clock::now());
    m_breakEndsAt = m_services.breaks.breakEndsAt();
    m_selectedAlbum = LightroomAlbumStore::selectedAlbum();
    m_autoAlbum = LightroomAlbumStore::autoAlbum();
    m_majorState = MajorSessionStore::load();
    applyTrackingState();
}

void MenuBarMenu::applyTrackingState()
{
    CoreStatusReader &reader = m_services.status;
    reader.refresh();
    const CoreStatusState s = reader.state();
    // A switch the user just flipped wins over a status file that has not caught up.
    if (const std::optional<bool> intent = reader.trackingIntentWithinGrace()) {
        m_trackingOn = *intent;
        // Switched off, the panel shows the offline state whatever the reader says. Switched on, a
        // state that is not yet tracking is shown as Watching, so an old NotRunning does not
        // contradict the switch.
        if (!*intent)
            m_snapshot = CoreStatusState::notRunning(Clock::now());
        else
            m_snapshot = s.isTracking() ? s : CoreStatusState::watching();
    } else {
        // Without a recent flip the switch is inferred from the state: NotRunning and NeverRan
        // count as off and bring up the banner.
        m_trackingOn = s.kind == Kind::Tracking || s.kind == Kind::Watching;
        m_snapshot = s;
    }
    render();
}

// Changes only the cached state, and only while tracking; callers render afterwards. The next
// applyTrackingState overwrites the value, so a request the tracker did not follow disappears from
// the panel by itself.
void MenuBarMenu::snapshotApply(bool paused)
{
    if (m_snapshot.isTracking())
        m_snapshot.paused = paused;
}

QString MenuBarMenu::majorElapsed(const MajorSessionStore::State &state, const QDateTime &now)
{
    return MenuBarPanelTexts::elapsedClock(state.started, now);
}

// Each state except Tracking returns its own fixed pair of lines; Tracking leaves the switch and
// gets the detailed header built below it.
MenuBarPanelModel::Header MenuBarMenu::header(const QDateTime &now) const
{
    switch (m_snapshot.kind) {
    case Kind::NotRunning:
        return headerLine(QStringLiteral("Tracker offline"), QStringLiteral("Check Settings → Tracking."));
    case Kind::NeverRan:
        if (m_services.status.agentEnabled())
            return headerLine(QStringLiteral("Background tracking starting"),
                              QStringLiteral("Open a creative app to begin tracking."));
        return headerLine(QStringLiteral("Background tracking off"), QStringLiteral("Enable in Settings → Tracking."));
    case Kind::Watching:
        return headerLine(QStringLiteral("Watching for a creative app"),
                          QStringLiteral("Open a creative app to begin tracking."));
    case Kind::Tracking:
        break;
    }
    MenuBarPanelModel::Header header;
    header.tracking = true;
    header.application = m_services.status.shortNLE().value_or(QStringLiteral("—"));
    header.duration = CoreStatusReader::compactDuration(m_elapsedAtOpen);
    header.suffix = MenuBarPanelTexts::trackingSuffix(m_breakEndsAt.has_value(), m_snapshot.idle, m_snapshot.paused);
    header.project = MenuBarPanelTexts::projectLine(m_snapshot.project);
    // A break's end takes precedence over the session's start, which is converted to local time
    // for display. With neither, the caption is left unset.
    if (m_breakEndsAt)
        header.caption = MenuBarPanelTexts::autoResumeCaption(*m_breakEndsAt, now);
    else if (m_snapshot.sessionStart)
        header.caption = QStringLiteral("Started ") + ClockTime::text(m_snapshot.sessionStart->toLocalTime().time());
    return header;
}

MenuBarPanelModel MenuBarMenu::model(const QDateTime &now) const
{
    MenuBarPanelModel model;
    model.trackingOffBanner = !m_trackingOn;
    model.header = header(now);
    model.pauseRow = MenuBarPanelTexts::pauseRow(m_breakEndsAt.has_value(), m_snapshot.isTracking(), m_snapshot.paused);

    model.albums = LightroomAlbumStore::knownAlbums();
    // The application's name counts only while tracking, so a name left in a snapshot of another
    // kind cannot influence the Lightroom section.
    const std::optional<QString> tracked = m_snapshot.isTracking() ? std::optional(m_snapshot.nle) : std::nullopt;
    // The running applications are passed as a callable, so they are listed only if the check asks
    // for them.
    model.showLightroom = MenuBarPanelTexts::showLightroom(model.albums, tracked,
                                                       [this] { return runningApplicationIds(m_services.runningApps); });
    if (!model.showLightroom)
        model.albums.clear();
    model.selectedAlbum = m_selectedAlbum;
    model.autoAlbum = m_autoAlbum;

    // A stored session can be present but no longer active, so both are tested before its name and
    // time are used.
    model.bundleActive = m_majorState && m_majorState->active;
    if (model.bundleActive) {
        model.bundleName = m_majorState->name;
        model.bundleElapsed = majorElapsed(*m_majorState, now);
    }
    return model;
}

void MenuBarMenu::render()
{
    m_content->setModel(model(Clock::now()));
    // Resized after the new model is set, since its rows decide the height, and before the signal,
    // so listeners find the final size.
    adjustSize();
    Q_EMIT panelChanged();
}

void MenuBarMenu::pauseRowAction(PauseRow row)
{
    BreakReminderManager &breaks = m_services.breaks;
    switch (row) {
    case PauseRow::BackToWork:
        // Clearing the cached break end and the paused flag together lets this redraw drop the
        // auto-resume caption and show work as resumed, ahead of the tracker.
        breaks.userInitiatedResume();
        m_breakEndsAt.reset();
        snapshotApply(false);
        break;
    case PauseRow::Resume:
        // After a restart during a pause the tracker may be paused with no break of ours.
        if (breaks.isOnBreak())
            breaks.userInitiatedResume();
        else
            SignalFiles::send(SignalFiles::resumeTracking);
        snapshotApply(false);
        break;
    case PauseRow::Pause:
        breaks.userInitiatedPause();
        // Read after the pause call, so that a break end set by it already appears in this redraw.
        m_breakEndsAt = breaks.breakEndsAt();
        snapshotApply(true);
        break;
    case PauseRow::None:
        // With no row there was no action, so nothing is redrawn.
        return;
    }
    render();
}

// Stores the choice and updates the cached copy with it, because status ticks do not read the
// album again; without the second step the old choice would stay on screen until the next full
// refresh. An absent album means automatic.
void MenuBarMenu::chooseAlbum(const std::optional<QString> &album)
{
    LightroomAlbumStore::select(album);
    m_selectedAlbum = album;
    render();
}

void MenuBarMenu::startBundleSession()
{
    // Hidden, not deleted: the prompt's answer comes back to this panel.
    hide();
    m_namePrompt(this, [this](const std::optional<QString> &typed) {
        // Trimmed here as well, because a replaced prompt may not do it. A cancelled prompt and a
        // blank name both end without starting a session.
        const QString name = typed.value_or(QString()).trimmed();
        if (name.isEmpty())
            return;
        MajorSessionStore::start(name);
        // Loaded back from the store instead of assembled here, so the panel shows the session as
        // it was saved; stopping does the same.
        m_majorState = MajorSessionStore::load();
        render();
    });
}

void MenuBarMenu::stopBundleSession()
{
    MajorSessionStore::stop();
    m_majorState = MajorSessionStore::load();
    render();
}

void MenuBarMenu::openDevelopmentFund()
{
    const QUrl page = DevelopmentFund::pageUrl();
    // Returns before hiding, so the panel stays open when there is no page to show.
    if (!page.isValid() || page.isEmpty())
        return;
    hide();
    DesktopOpen::url(page);
}

void MenuBarMenu::openSettingsOnTrackingTab()
{
    // The tab is selected before the signal goes out, so whoever opens the settings already finds
    // the tracking tab chosen.
    m_services.settingsNavigator.setSelection(SettingsTab::tracking);
    hide();
    Q_EMIT settingsRequested();
}
