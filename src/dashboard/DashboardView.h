#pragma once

#include <QWidget>

class CoreStatusReader;
class DashboardData;

// The Dashboard tab's screen. It keeps its own view state, which starts from its
// defaults each time the tab is shown, and recomputes whenever the window's period
// model is refreshed; it never watches the data folder itself.
class DashboardView : public QWidget
{
    Q_OBJECT
public:
    DashboardView(DashboardData &data, CoreStatusReader &coreStatus, QWidget *parent = nullptr);

    DashboardData &data() const { return m_data; }

    void recompute();

private:
    DashboardData &m_data;
    CoreStatusReader &m_coreStatus;
};
