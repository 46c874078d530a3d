/*
 * Fills a tray menu from the panel's model each time it is about to show. The panel is refreshed
 * first and the entries are rebuilt after that, because the model reflects what the panel last
 * read. Pause, album and bundle entries call the panel's methods directly, while the others fire
 * the signals of the panel's content widget, so a menu entry and a panel row end in the same
 * handler.
 */
#include "tray/MenuBarContextMenu.h"

#include "kit/MissingAddress.h"
#include "tray/DevelopmentFund.h"
#include "tray/MenuBarMenu.h"
#include "tray/MenuBarPanelContent.h"
#include "platform/Clock.h"

namespace {

// A menu entry shows an outside name as it is: "&" would otherwise become a mnemonic.
QString menuText(const QString &text)
{
    QString escaped = text;
    // "Cut & Grade" becomes "Cut && Grade", which the menu draws with a single ampersand.
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

MenuBarContextMenu::MenuBarContextMenu(MenuBarMenu &panel, QWidget *parent) : QMenu(parent), m_panel(panel)
{
    connect(this, &QMenu::aboutToShow, this, [this] {
        m_panel.refreshPanel();
        rebuild();
    });
}

void MenuBarContextMenu::rebuild()
{
    clear();
    const MenuBarPanelModel model = m_panel.model(Clock::now());
    const auto &h = model.header;
    const QString status = h.tracking ? h.application + QStringLiteral(" · ") + h.duration + h.suffix : h.title;
    // Disabled because the line only informs; the application's name in it comes from outside,
    // hence the escaping.
    addAction(menuText(status))->setEnabled(false);
    addSeparator();

    if (model.pauseRow != MenuBarPanelModel::PauseRow::None) {
        // Copied out of the model, which is a local and gone by the time the entry is clicked.
        const auto row = model.pauseRow;
        connect(addAction(MenuBarPanelContent::pauseRowTitle(row)), &QAction::triggered, &m_panel,
                [this, row] { m_panel.pauseRowAction(row); });
    }
    if (model.showLightroom)
        addLightroomMenu(model);
    if (model.bundleActive) {
        connect(addAction(QStringLiteral("Stop Bundle Session")), &QAction::triggered, &m_panel,
                &MenuBarMenu::stopBundleSession);
        addAction(menuText(model.bundleName + QStringLiteral(" · ") + model.bundleElapsed))->setEnabled(false);
    } else
        connect(addAction(QStringLiteral("Start Bundle Session…")), &QAction::triggered, &m_panel,
                &MenuBarMenu::startBundleSession);

    MenuBarPanelContent *content = m_panel.content();
    connect(addAction(QStringLiteral("Open Hourloom")), &QAction::triggered, content,
            &MenuBarPanelContent::openHourloomClicked);
    QAction *settings = addAction(QStringLiteral("Settings…"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, content, &MenuBarPanelContent::settingsClicked);
    QAction *fund = addAction(QStringLiteral("Development Fund"));
    connect(fund, &QAction::triggered, content, &MenuBarPanelContent::developmentFundClicked);
    if (DevelopmentFund::pageUrl().isEmpty()) {
        // QMenu hides its actions' tooltips by default, so they are switched on for the marked
        // entry.
        MissingAddress::mark(fund);
        setToolTipsVisible(true);
    }
    addSeparator();
    QAction *quit = addAction(QStringLiteral("Quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, content, &MenuBarPanelContent::quitClicked);
}

void MenuBarContextMenu::addLightroomMenu(const MenuBarPanelModel &model)
{
    QMenu *albums = addMenu(QStringLiteral("Lightroom Album"));
    auto add = [this, albums](const QString &title, bool isOn, const std::optional<QString> &choice) {
        QAction *action = albums->addAction(menuText(title));
        action->setCheckable(true);
        action->setChecked(isOn);
        connect(action, &QAction::triggered, &m_panel, [this, choice] { m_panel.chooseAlbum(choice); });
    };
    const QString automatic = model.autoAlbum && !model.autoAlbum->isEmpty()
        ? QStringLiteral("Automatic · ") + *model.autoAlbum : QStringLiteral("Automatic");
    // Automatic is checked while no album is chosen, and picking it passes nullopt, which drops an
    // earlier choice.
    add(automatic, !model.selectedAlbum.has_value(), std::nullopt);
    // A chosen album that is missing from the known list leaves all the entries unchecked,
    // Automatic included.
    for (const QString &album : model.albums)
        add(album, model.selectedAlbum == album, album);
}
