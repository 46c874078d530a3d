#pragma once

#include "style/AdaptiveColor.h"

#include <QWidget>
#include <optional>

// The card look shared by the tabs: a rounded panel outlined in the border colour.
// Children lay out inside it like in any widget; the card only paints behind them.
class CardFrame : public QWidget
{
    Q_OBJECT
public:
    CardFrame(qreal radius, qreal borderWidth, QWidget *parent = nullptr);

    // A coloured strip down the leading edge, clipped by the corners (stat tiles).
    void setStripe(const QColor &color, qreal width);
    void setFill(const AdaptiveColor &fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    qreal m_borderWidth;
    std::optional<AdaptiveColor> m_fill;
    QColor m_stripe;
    qreal m_stripeWidth = 0;
};
