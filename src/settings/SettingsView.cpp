/*
 * Fills a tab widget with one titled page per settings tab and keeps its current index and the
 * navigator's selection equal. A click travels from the tab widget to the navigator, and a
 * selection made elsewhere travels back. Both directions translate through the order of
 * SettingsTabInfo::allCases, so tab positions must follow that list. The navigator is held by
 * reference and has to outlive the view.
 */
#include "settings/SettingsView.h"

#include "kit/SettingsNavigator.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Stands in for a tab whose own screen is not part of the program yet.
QWidget *plainTab(SettingsTab tab)
{
    // Created without a parent; addTab() takes ownership of it.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *title = new QLabel(SettingsTabInfo::title(tab), page);
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    layout->addWidget(title, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch();
    return page;
}

}

SettingsView::SettingsView(SettingsNavigator &navigator, QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
{
    setFixedSize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // A settings window reads as a row of sections across its top, centred.
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget::tab-bar { alignment: center; }"));
    for (SettingsTab tab : SettingsTabInfo::allCases)
        m_tabs->addTab(plainTab(tab), SettingsTabInfo::title(tab));

    SettingsNavigator &nav = navigator;
    // Set before the connections are made: adding the first tab already makes it current, and a
    // connected handler would have written that tab over the navigator's selection.
    m_tabs->setCurrentIndex(SettingsTabInfo::index(nav.selection()));
    connect(m_tabs, &QTabWidget::currentChanged, this, [&nav](int index) {
        // QTabWidget reports -1 when it has no current tab, which must not be used as a list
        // position.
        if (index >= 0 && index < int(SettingsTabInfo::allCases.size()))
            nav.setSelection(SettingsTabInfo::allCases[size_t(index)]);
    });
    // The round trip ends here, because QTabWidget emits currentChanged only when the index really
    // differs.
    connect(&nav, &SettingsNavigator::selectionChanged, this,
            [this](SettingsTab tab) { m_tabs->setCurrentIndex(SettingsTabInfo::index(tab)); });
}
