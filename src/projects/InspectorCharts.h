#pragma once

#include "models/InspectorModel.h"
#include "projects/BoardAppColor.h"
#include "kit/Ink.h"

#include <QWidget>

// A filled rounded shape of a fixed size: the inspector's status stripe and client dot.
class InspectorSwatch : public QWidget
{
public:
    InspectorSwatch(QSize size, qreal radius, QWidget *parent = nullptr);
    void setInk(Ink ink);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    Ink m_ink;
};

// Tracked hours against the estimate: a capsule track with a green fill, amber once over.
class ProjectionBar : public QWidget
{
public:
    explicit ProjectionBar(QWidget *parent = nullptr);
    void setState(double fraction, bool over);
    double fraction() const { return m_fraction; }
    bool over() const { return m_over; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction = 0;
    bool m_over = false;
};

// One bar per day hanging from the top of a 64 px row; the longest day is 60 px. Each
// bar tells its day and time as a tooltip.
class ActivityBars : public QWidget
{
public:
    static constexpr int kRowHeight = 64;
    static constexpr int kTallest = 60;

    explicit ActivityBars(QWidget *parent = nullptr);
    void setDays(const QList<InspectorDay> &days, qint64 largest);
    // The bar's rectangle for day `index` at the current width.
    QRectF barRect(qsizetype index) const;
    // The day under a point, or -1.
    qsizetype dayAt(QPointF point) const;
    QString toolTipFor(qsizetype index) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<InspectorDay> m_days;
    qint64 m_largest = 0;
};

// The tracked time split by application: a 12 px strip and a legend below it.
class AppBreakdown : public QWidget
{
public:
    AppBreakdown(AppColorFn appColor, QWidget *parent = nullptr);
    void setShares(const QList<InspectorAppShare> &shares, qint64 trackedSeconds);
    QList<QRectF> segmentRects() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppColorFn m_appColor;
    QList<InspectorAppShare> m_shares;
    QStringList m_times;
    qint64 m_tracked = 0;
};
