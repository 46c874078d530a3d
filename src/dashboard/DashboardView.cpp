#include "dashboard/DashboardView.h"

#include "kit/ScreenPlaceholder.h"
#include "models/DashboardData.h"

#include <QVBoxLayout>

DashboardView::DashboardView(DashboardData &data, CoreStatusReader &coreStatus, QWidget *parent)
    : QWidget(parent), m_data(data), m_coreStatus(coreStatus)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ScreenPlaceholder(QStringLiteral("Dashboard"), this));
    connect(&m_data, &DashboardData::lastRefreshChanged, this, &DashboardView::recompute);
    recompute();
}

void DashboardView::recompute()
{
    // Nothing to compute until the dashboard's figures exist.
}
