#include "shell/SettingsView.h"

#include "kit/SettingsNavigator.h"
#include "shell/SettingsToolbar.h"

#include <QShortcut>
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
    addTabKeys(navigator);
}

// Ctrl+Tab and Ctrl+Shift+Tab step through the tabs, round from the last to the first.
void SettingsView::addTabKeys(SettingsNavigator &navigator)
{
    const auto step = [this, &navigator](int by) {
        const int count = int(SettingsTabInfo::allCases.size());
        const int next = (SettingsTabInfo::index(m_shown) + by + count) % count;
        navigator.setSelection(SettingsTabInfo::allCases[size_t(next)]);
    };
    const QList<std::pair<QKeySequence, int>> keys{{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                                   {QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
                                                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}};
    for (const auto &[sequence, by] : keys) {
        auto *shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [step, by = by] { step(by); });
    }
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
