#include "shell/MainPane.h"

#include "archive/ArchiveView.h"
#include "dashboard/DashboardView.h"
#include "insights/FinanceView.h"
#include "insights/InsightsView.h"
#include "invoicing/InvoicesView.h"
#include "models/InsightsData.h"
#include "models/InvoicesData.h"
#include "platform/DesktopActions.h"
#include "projects/ProjectsView.h"
#include "data/PrefsNotifications.h"
#include "kit/ProjectInspectBus.h"
#include "kit/TabSwitchBus.h"

#include <QVBoxLayout>

namespace {

// Inspect requests wait here between the Dashboard and the board, across tab switches.
ProjectInspectBus &projectInspectBus()
{
    static auto *bus = new ProjectInspectBus; // lives until the process ends
    return *bus;
}

DashboardServices dashboardServices()
{
    return DashboardServices{TabSwitchBus::shared(), projectInspectBus(), PrefsNotifications::shared()};
}

} // namespace

MainPane::MainPane(AppTab selected, DashboardData &dashboardData, CoreStatusReader &coreStatus,
                   QWidget *parent)
    : QWidget(parent), m_selected(selected)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_screen = makeScreen(selected, dashboardData, coreStatus, this);
    layout->addWidget(m_screen);
}

QWidget *MainPane::makeScreen(AppTab tab, DashboardData &dashboardData, CoreStatusReader &coreStatus,
                              QWidget *parent)
{
    // Only the Dashboard shares the window's models; every other screen builds its own.
    switch (tab) {
    case AppTab::dashboard: return new DashboardView(dashboardData, coreStatus, dashboardServices(), parent);
    case AppTab::insights: {
        // The model lives as long as its screen: each visit starts afresh.
        auto *data = new InsightsData;
        auto *view = new InsightsView(*data, parent);
        data->setParent(view);
        return view;
    }
    case AppTab::projects: return new ProjectsView(parent);
    case AppTab::finance: return new FinanceView(parent);
    case AppTab::invoices: {
        // The model lives and dies with its screen: a tab chosen again starts afresh.
        auto *data = new InvoicesData();
        auto *view = new InvoicesView(*data, DesktopActions::shared(), parent);
        data->setParent(view);
        return view;
    }
    case AppTab::archive: return new ArchiveView(parent);
    }
    return new DashboardView(dashboardData, coreStatus, dashboardServices(), parent);
}
