#include "shell/AppTray.h"

#include "kit/PlainText.h"
#include "shell/AppContext.h"

#include "tray/MenuBarContextMenu.h"
#include "tray/MenuBarLabel.h"
#include "tray/MenuBarMenu.h"
#include "tray/MenuBarPanelStyle.h"
#include "platform/AppInfo.h"

#include <QApplication>
#include <QCursor>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QTimer>

AppTray::AppTray(AppContext &context, QObject *parent)
    : QObject(parent)
{
    m_label = new MenuBarLabel(context.status, context.dataChanges, this);
    // Started one turn later, as the rest of the launch, so building the tray stays cheap.
    QTimer::singleShot(0, m_label, &MenuBarLabel::start);

    m_panel = new MenuBarMenu(context.trayServices());
    connect(m_panel, &MenuBarMenu::openMainWindowRequested, this, &AppTray::openMainWindowRequested);
    connect(m_panel, &MenuBarMenu::settingsRequested, this, &AppTray::settingsRequested);
    connect(m_panel, &MenuBarMenu::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_menu = new MenuBarContextMenu(*m_panel);
    m_icon = new QSystemTrayIcon(this);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            openPanel();
    });
    connect(m_label, &MenuBarLabel::changed, this, &AppTray::showLabel);
    showLabel();
    m_icon->show();
}

AppTray::~AppTray()
{
    delete m_menu;
    delete m_panel;
}

bool AppTray::isShown() const
{
    return m_icon && m_icon->isVisible();
}

QString AppTray::toolTip(const QString &labelText)
{
    const QString tip = labelText.isEmpty() ? AppInfo::displayName()
                                            : AppInfo::displayName() + QStringLiteral(" · ") + labelText;
    // Some trays render a tooltip that looks like markup; a name from the tracker must read as typed.
    return PlainText::forAutoText(tip);
}

void AppTray::showLabel()
{
    if (!m_icon)
        return;
    // The badge looks the same in either appearance; it is drawn again only for a new symbol.
    const QString symbol = m_label->symbolName();
    if (symbol != m_iconSymbol) {
        m_iconSymbol = symbol;
        m_icon->setIcon(MenuBarPanelStyle::trayIcon(symbol));
    }
    m_icon->setToolTip(toolTip(m_label->text()));
}

void AppTray::openPanel()
{
    // Some trays report no geometry for their icons: the pointer stands in.
    QRect anchor = m_icon->geometry();
    if (!anchor.isValid() || anchor.isEmpty())
        anchor = QRect(QCursor::pos(), QSize(1, 1));
    m_panel->popUp(anchor);
}
