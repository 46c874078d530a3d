#pragma once

#include "kit/CardFrame.h"

class BrandLabel;
class FinanceTabData;
class IncomeChartWidget;
class QComboBox;
class ToggleSwitch;

// The "Income over time" card: header with the comparison switch and the year
// picker, the chart and its legend. It edits only the year and the comparison.
class IncomeChartCard : public CardFrame
{
    Q_OBJECT
public:
    IncomeChartCard(FinanceTabData &data, QWidget *parent = nullptr);

    void render();

    // For tests and screenshots.
    QComboBox *yearPicker() const { return m_years; }
    ToggleSwitch *compareSwitch() const { return m_compare; }
    bool compareShown() const;
    QString compareText() const;
    IncomeChartWidget *chart() const { return m_chart; }
    QStringList legendTexts() const;

private:
    FinanceTabData &m_data;
    QWidget *m_compareRow;
    ToggleSwitch *m_compare;
    BrandLabel *m_compareLabel;
    QComboBox *m_years;
    IncomeChartWidget *m_chart;
    QWidget *m_previousEntry;
    BrandLabel *m_previousLabel;
    QList<int> m_shownYears;
};
