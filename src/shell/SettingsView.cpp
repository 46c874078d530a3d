#include "shell/SettingsView.h"

#include "kit/SettingsNavigator.h"
#include "shell/SettingsToolbar.h"

#include <QStackedWidget>
#include <QVBoxLayout>

SettingsView::SettingsView(SettingsNavigator &navigator, PageFactory makePage, QWidget *parent)
    : QWidget(parent)
    , m_makePage(std::move(makePage))
    , m_shown(navigator.selection())
    , m_toolbar(new SettingsToolbar(m_shown, this))
    , m_stack(new QStackedWidget(this))
{
    setFixedSize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_stack, 1);
    show(m_shown);

    // The navigator ignores a write of the value it holds, so the two directions
    // cannot feed each other.
    connect(m_toolbar, &SettingsToolbar::picked, &navigator, &SettingsNavigator::setSelection);
    connect(&navigator, &SettingsNavigator::selectionChanged, this, [this](SettingsTab tab) { show(tab); });
}

void SettingsView::show(SettingsTab tab)
{
    m_shown = tab;
    m_toolbar->setShown(tab);
    QWidget *page = m_pages.value(tab);
    if (!page) {
        page = m_makePage(tab);
        m_pages.insert(tab, page);
        m_stack->addWidget(page);
    }
    m_stack->setCurrentWidget(page);
}
