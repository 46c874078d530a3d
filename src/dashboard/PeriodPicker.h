#pragma once

#include "kit/MenuPill.h"

class DashboardData;

// The header's period menu. Choosing a period, the current one included, sets it
// on the window's period model, which refreshes.
class PeriodPicker : public MenuPill
{
    Q_OBJECT
public:
    explicit PeriodPicker(DashboardData &data, QWidget *parent = nullptr);

private:
    void showPeriod();

    DashboardData &m_data;
};
