#include "shell/SettingsWindow.h"

#include "kit/SettingsNavigator.h"
#include "settings/SettingsView.h"

#include <QTimer>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(SettingsNavigator &navigator, std::function<void(bool)> setSettingsOpen,
                               QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_setSettingsOpen(std::move(setSettingsOpen))
    , m_view(new SettingsView(navigator, this))
{
    setObjectName(QStringLiteral("settings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_view);
    // The window is named after the tab it shows.
    const auto retitle = [this](SettingsTab tab) { setWindowTitle(SettingsTabInfo::title(tab)); };
    retitle(navigator.selection());
    connect(&navigator, &SettingsNavigator::selectionChanged, this, retitle);
}

void SettingsWindow::present()
{
    show();
    raise();
    activateWindow();
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_setSettingsOpen(true);
}

void SettingsWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            m_setSettingsOpen(false);
    });
}
