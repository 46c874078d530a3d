#pragma once

#include "style/AdaptiveColor.h"

#include <QWidget>
#include <optional>

// A rounded rectangle behind its children: an optional fill and an optional
// hairline outline drawn inside the edge, in brand tokens resolved at paint time.
class RoundedBox : public QWidget
{
    Q_OBJECT
public:
    RoundedBox(qreal radius, std::optional<AdaptiveColor> fill, std::optional<AdaptiveColor> outline,
                 QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    std::optional<AdaptiveColor> m_fill;
    std::optional<AdaptiveColor> m_outline;
};
