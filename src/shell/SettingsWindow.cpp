#include "shell/SettingsWindow.h"

#include "kit/SettingsNavigator.h"

#include <QTimer>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(std::function<void(bool)> setSettingsOpen, SettingsNavigator &navigator,
                               SettingsView::PageFactory makePage, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_setSettingsOpen(std::move(setSettingsOpen))
    , m_navigator(navigator)
    , m_view(new SettingsView(navigator, std::move(makePage), this))
{
    setObjectName(QStringLiteral("settings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_view);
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

void SettingsWindow::showOn(SettingsTab tab)
{
    m_navigator.setSelection(tab);
    present();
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
