#pragma once

#include "engine/InsightsAnalytics.h"

#include <QWidget>

// One application's day: its name, its peak and total, and 24 hourly bars scaled
// to its own busiest hour.
class AppHourStrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBarsHeight = 28;
    static constexpr int kMinBar = 4;

    explicit AppHourStrip(const AppHours &app, QWidget *parent = nullptr);

    const AppHours &app() const { return m_app; }
    // The bar of an hour, within `barsWidth`: max(4, v / max · 28) high, bottom-aligned.
    static QRectF barRect(const HourValues &perHour, int hour, qreal barsWidth);
    static qreal barOpacity(const HourValues &perHour, int hour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textHeight() const;

    AppHours m_app;
};
