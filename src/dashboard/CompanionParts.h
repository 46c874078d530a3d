#pragma once

#include "engine/TimeResults.h"

class Dot;

#include <QWidget>

// Small painted pieces of the companion card.

// The period's share per app or project as one row of rounded slices.
class BreakdownBar : public QWidget
{
    Q_OBJECT
public:
    BreakdownBar(const QList<BreakdownSlice> &slices, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {120, 6}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<BreakdownSlice> m_slices;
};

// One slice of the breakdown: dot, name cut at its end, and time.
class BreakdownLegendRow : public QWidget
{
    Q_OBJECT
public:
    BreakdownLegendRow(const BreakdownSlice &slice, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BreakdownSlice m_slice;
};

// A dot in a colour token, resolved at paint time.
Dot *tokenDot(ColorToken color, int size, QWidget *parent = nullptr);
