/*
 * A menu with one entry per period. A pick goes to the model only, and the title follows the
 * model's signal, so it also shows changes made elsewhere.
 */
#include "dashboard/PeriodPicker.h"

#include "dashboard/DashboardTexts.h"
#include "models/DashboardData.h"
#include "style/BrandFont.h"

#include <QMenu>

PeriodPicker::PeriodPicker(DashboardData &model, QWidget *parent)
    : MenuPill(Look{BrandFont::bodyBold(), 14, 6, 9, 0}, parent), m_data(model)
{
    for (const Period period : PeriodInfo::allCases) {
        QAction *item = menu()->addAction(DashboardTexts::periodTitle(period));
        connect(item, &QAction::triggered, this, [this, period] { m_data.setPeriod(period); });
    }
    connect(&m_data, &DashboardData::periodChanged, this, &PeriodPicker::showPeriod);
    // No signal has arrived yet, so the first title is set directly.
    showPeriod();
}

void PeriodPicker::showPeriod()
{
    setTitle(DashboardTexts::periodTitle(m_data.period()));
}
