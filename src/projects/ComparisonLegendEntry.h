#pragma once

#include "projects/BoardAppColor.h"

#include <QWidget>

// One item of the comparison chart's legend: a swatch and the application's name,
// named for assistive tools.
class ComparisonLegendEntry : public QWidget
{
public:
    ComparisonLegendEntry(const QString &app, const AppColorFn &color, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_app;
    AppColorFn m_color;
};
