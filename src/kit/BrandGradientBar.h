#pragma once

#include <QWidget>

// The brand gradient as a strip across the full width it is given, at a fixed
// height (fractions allowed: the strip is drawn that tall inside a whole-pixel row).
class BrandGradientBar : public QWidget
{
    Q_OBJECT
public:
    explicit BrandGradientBar(qreal height, QWidget *parent = nullptr);

    qreal barHeight() const { return m_height; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_height;
};
