#pragma once

#include "engine/IncomeChartLayout.h"

#include <QWidget>

// The income chart: twelve months of paid and outstanding bars, stacked, with the
// previous year's totals as a line when compared. Geometry comes from
// IncomeChartLayout; this widget only paints it.
class IncomeChartWidget : public QWidget
{
    Q_OBJECT
public:
    explicit IncomeChartWidget(QWidget *parent = nullptr);

    void setMonths(const QList<FinanceMonth> &months, const std::optional<QList<FinanceMonth>> &previous);
    // The layout for the widget's current size.
    IncomeChartGeometry geometryNow() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal axisWidth() const;

    QList<FinanceMonth> m_months;
    std::optional<QList<FinanceMonth>> m_previous;
};
