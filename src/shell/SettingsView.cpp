#include "shell/SettingsView.h"

#include "kit/SettingsNavigator.h"
#include "shell/SettingsToolbar.h"

#include <QApplication>
#include <QAbstractButton>
#include <QKeyEvent>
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

// Ctrl+Tab and Ctrl+Shift+Tab step through the tabs, round from the last to the
// first, and the focus goes to the tab shown. The key press is read as it comes:
// under X11 Shift+Tab arrives as Backtab with Shift still held, which a set of
// shortcuts for each spelling matches more than once and so never runs.
void SettingsView::addTabKeys(SettingsNavigator &navigator)
{
    m_navigator = &navigator;
    qApp->installEventFilter(this);
}

int SettingsView::tabStep(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    if (!(held & Qt::ControlModifier) || (held & ~(Qt::ControlModifier | Qt::ShiftModifier)))
        return 0;
    if (key.key() == Qt::Key_Backtab)
        return -1;
    if (key.key() == Qt::Key_Tab)
        return held & Qt::ShiftModifier ? -1 : 1;
    return 0;
}

bool SettingsView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != window())
        return false;
    const int by = tabStep(*static_cast<QKeyEvent *>(event));
    if (by == 0)
        return false;
    const int count = int(SettingsTabInfo::allCases.size());
    const SettingsTab next = SettingsTabInfo::allCases[size_t((SettingsTabInfo::index(m_shown) + by + count) % count)];
    m_navigator->setSelection(next);
    m_toolbar->button(next)->setFocus(Qt::TabFocusReason);
    return true;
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
