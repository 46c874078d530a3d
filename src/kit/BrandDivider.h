#pragma once

#include <QWidget>

// A one-pixel rule in the border colour, across (horizontal) or down (vertical)
// the space it is given.
class BrandDivider : public QWidget
{
    Q_OBJECT
public:
    explicit BrandDivider(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
