#pragma once

#include "engine/TimeResults.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>

// The floating orbs' physics: one node per entity, its disc's area proportional
// to the entity's time, drifting inside a rectangle, bouncing off soft margins and
// pushing overlapping neighbours apart. Positions are fractions of the rectangle
// (so a resize needs no conversion), velocities fractions per second, radii and
// margins pixels. It draws nothing and owns no clock; the caller steps it.
class OrbSimulation
{
public:
    struct Node
    {
        QString id;
        double nx = 0;
        double ny = 0;
        double vx = 0;
        double vy = 0;
        qint64 seconds = 0;
        double r = 30;
        double hit = 30; // spacing, margins and hit testing; at least 22 after geometry

        bool operator==(const Node &) const = default;
    };

    static constexpr double kStep = 1.0 / 60.0;
    static constexpr double kMinimumHit = 22;
    static constexpr double kGap = 14;
    static constexpr double kDriftMargin = 10;
    static constexpr double kClampMargin = 8;
    static constexpr double kSeedX[8] = {0.37, 0.74, 0.70, 0.26, 0.50, 0.20, 0.82, 0.45};
    static constexpr double kSeedY[8] = {0.48, 0.32, 0.76, 0.83, 0.20, 0.62, 0.66, 0.90};

    const QList<Node> &nodes() const { return m_nodes; }
    double suspendUntil() const { return m_suspendUntil; }
    void setSuspendUntil(double seconds);
    // Called after every change of the nodes or of the suspension.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    // One node per entity in their order; surviving ids keep their state, a new
    // entity at position i starts from seed i mod 8.
    void sync(const QList<TimeEntity> &entities);
    qint64 largest() const;
    static double maxRadius(const QRectF &rect);
    QHash<QString, double> radii(const QRectF &rect) const; // no floor
    QHash<QString, QPointF> centers(const QRectF &rect) const;
    void recomputeGeometry(const QRectF &rect);
    void drift(double dt, const QRectF &rect, const std::optional<QString> &selected,
               const std::optional<QString> &hovered, bool paused);
    void resolveCollisions(const QRectF &rect, const std::optional<QString> &selected, int iterations);
    void clamp(const QRectF &rect);
    // In pixels of `rect`: the furthest any node's centre or radius has gone since
    // `before` (an earlier state of the same nodes); infinity when the nodes differ.
    double largestShift(const QList<Node> &before, const QRectF &rect) const;

private:
    void changed();

    QList<Node> m_nodes;
    double m_suspendUntil = 0;
    std::function<void()> m_onChange;
};
