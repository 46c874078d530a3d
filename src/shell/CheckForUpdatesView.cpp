/*
 * Mirrors the updater's can-check state into a menu action and sends the action's trigger back to
 * the updater.
 */
#include "shell/CheckForUpdatesView.h"

#include "platform/Updater.h"

#include <QAction>

CheckForUpdatesViewModel::CheckForUpdatesViewModel(Updater &updater, QObject *parent)
    : QObject(parent)
{
    connect(&updater, &Updater::canCheckForUpdatesChanged, this, &CheckForUpdatesViewModel::assign);
    assign(updater.canCheckForUpdates());
}

void CheckForUpdatesViewModel::assign(bool canCheck)
{
    if (canCheck == m_canCheck)
        return;
    m_canCheck = canCheck;
    Q_EMIT canCheckForUpdatesChanged(canCheck);
}

CheckForUpdatesView::CheckForUpdatesView(Updater &updater, QObject *parent)
    : QObject(parent)
    , m_viewModel(updater)
    , m_updater(&updater)
    , m_action(new QAction(title(), this))
{
    m_action->setMenuRole(QAction::ApplicationSpecificRole);
    // The view model may have taken its first value while it was being constructed, before this
    // connection existed, so the state is read once here and followed by signal afterwards.
    m_action->setEnabled(m_viewModel.canCheckForUpdates());
    connect(&m_viewModel, &CheckForUpdatesViewModel::canCheckForUpdatesChanged, m_action, &QAction::setEnabled);
    connect(m_action, &QAction::triggered, this, [this] {
        // The pointer clears itself if the updater is destroyed first, and a trigger then does
        // nothing.
        if (m_updater)
            m_updater->checkForUpdates();
    });
}

QString CheckForUpdatesView::title()
{
    return QStringLiteral("Check for Updates…");
}
