/*
 * Lays out the sidebar beside the pane of the selected tab and keeps both in step with the stored
 * state. A tab chosen in the sidebar or sent over TabSwitchBus goes through setSelected(), which
 * refreshes the shared period model, saves the choice and swaps the pane. Showing the widget
 * refreshes the data and starts listening for tab switches, hiding it stops that, and m_active
 * records which of the two holds.
 */
#include "app/ContentView.h"

#include "app/MainPane.h"
#include "app/Sidebar.h"
#include "app/TabSwitchBus.h"
#include "data/DashboardData.h"
#include "data/DataChangeBus.h"
#include "data/InvoicesStore.h"
#include "data/StateStore.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>

ContentView::ContentView(CoreStatusReader &coreStatus, QWidget *parent)
    : QWidget(parent),
      m_coreStatus(coreStatus),
      m_selected(initialTab()),
      m_dashboardData(std::make_unique<DashboardData>(StateStore::loadPeriod()))
{
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // Qt no longer clears the background for this widget, so paintEvent() has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new Sidebar(m_selected, m_overdueCount, this);
    row->addWidget(m_sidebar);
    m_mainPane = new MainPane(m_selected, *m_dashboardData, m_coreStatus, this);
    row->addWidget(m_mainPane, 1);

    connect(m_sidebar, &Sidebar::selectedChanged, this, &ContentView::setSelected);
    connect(m_sidebar, &Sidebar::openSettings, this, &ContentView::openSettings);
    connect(m_dashboardData.get(), &DashboardData::periodChanged, this, [](Period period) {
        StateStore::writeField(StateStore::periodKey, PeriodInfo::rawValue(period));
    });
    DataChangeBus::shared().subscribe(this, [this] { dataChanged(); });
}

// m_dashboardData would be destroyed before QWidget deletes its children, so the pane cannot be
// left to its parent.
ContentView::~ContentView()
{
    stopTasks();
    // The screens hold references to the period model: they go first.
    delete m_mainPane;
}

// Falls back to the dashboard when nothing is stored, the value is not a string, or it names no
// known tab.
AppTab ContentView::initialTab()
{
    const std::optional<QJsonValue> stored = StateStore::readField(StateStore::tabKey);
    if (stored && stored->isString())
        if (const std::optional<AppTab> tab = AppTabInfo::fromRawValue(stored->toString()))
            return *tab;
    return AppTab::dashboard;
}

void ContentView::setSelected(AppTab tab)
{
    if (tab == m_selected)
        return;
    // Set before the sidebar is told, so a selectedChanged it sends back ends at the test above.
    m_selected = tab;
    m_sidebar->setSelected(tab);
    // Refreshed ahead of rebuildMainPane(), so the new pane is built on current figures.
    m_dashboardData->refresh();
    recountOverdue();
    StateStore::writeField(StateStore::tabKey, AppTabInfo::rawValue(tab));
    rebuildMainPane();
    emit selectedChanged(tab);
}

void ContentView::rebuildMainPane()
{
    // A new pane for every tab, so the old screen and all its view state go at once.
    auto *pane = new MainPane(m_selected, *m_dashboardData, m_coreStatus, this);
    layout()->replaceWidget(m_mainPane, pane);
    delete m_mainPane;
    m_mainPane = pane;
    pane->show();
}

void ContentView::recountOverdue()
{
    const int count = InvoicesStore::overdueCount();
    if (count == m_overdueCount)
        return;
    m_overdueCount = count;
    m_sidebar->setOverdueCount(count);
}

void ContentView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Minimising and restoring send spontaneous events; only a real show starts over.
    if (!event->spontaneous())
        runStartupTask();
}

void ContentView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        stopTasks();
}

void ContentView::runStartupTask()
{
    // Keeps a repeated call from refreshing and subscribing a second time.
    if (m_active)
        return;
    m_active = true;
    m_dashboardData->refresh();
    recountOverdue();
    DataChangeBus::shared().start();
    TabSwitchBus::shared().listen(this, [this](AppTab tab) { setSelected(tab); });
}

void ContentView::stopTasks()
{
    m_active = false;
    TabSwitchBus::shared().stopListening(this);
}

void ContentView::dataChanged()
{
    // Changes that arrive while hidden are dropped; the refresh in runStartupTask() makes up for
    // them at the next show.
    if (!m_active)
        return;
    m_dashboardData->refresh();
    recountOverdue();
}

void ContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
}
