/*
 * Puts an icon with a small menu in the system tray and turns clicks into signals, leaving the
 * window handling to whoever connects. Without a tray the constructor returns early and both
 * pointers stay null, which isShown() and the destructor allow for.
 */
#include "app/AppTray.h"

#include "platform/AppInfo.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

namespace {

QIcon trayIcon()
{
    // 44 device pixels at ratio 2 give a drawing area of 22 by 22, the units used below.
    QPixmap pixmap(44, 44);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xD9, 0xA0, 0x3C), 2.0));
    painter.drawEllipse(QRectF(3, 5, 16, 16));
    painter.drawLine(QPointF(11, 13), QPointF(11, 8));
    painter.drawLine(QPointF(9, 2), QPointF(13, 2));
    return QIcon(pixmap);
}

}

AppTray::AppTray(QObject *parent)
    : QObject(parent)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // setContextMenu() does not take ownership and the menu has no parent, so the destructor
    // deletes it.
    m_menu = new QMenu;
    connect(m_menu->addAction(tr("Open Hourloom")), &QAction::triggered, this, &AppTray::openMainWindowRequested);
    connect(m_menu->addAction(tr("Settings…")), &QAction::triggered, this, &AppTray::settingsRequested);
    m_menu->addSeparator();
    // Queued, so quitting starts from the event loop after the menu has finished handling the
    // click.
    connect(m_menu->addAction(tr("Quit")), &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    m_icon = new QSystemTrayIcon(trayIcon(), this);
    m_icon->setToolTip(AppInfo::displayName());
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            Q_EMIT openMainWindowRequested();
    });
    m_icon->show();
}

AppTray::~AppTray()
{
    delete m_menu;
}

bool AppTray::isShown() const
{
    return m_icon && m_icon->isVisible();
}
