#pragma once

#include <QWidget>

// The product's mark at the top of the sidebar: the stopwatch and "Hourloom".
class BrandMark : public QWidget
{
    Q_OBJECT
public:
    explicit BrandMark(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
