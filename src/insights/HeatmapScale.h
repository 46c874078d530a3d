#pragma once

#include <QWidget>

// "Less", six swatches from the faintest to the fullest amber, "More".
class HeatmapScale : public QWidget
{
    Q_OBJECT
public:
    explicit HeatmapScale(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
