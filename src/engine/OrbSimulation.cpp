/*
 * Keeps a list of moving discs and steps them inside a rectangle that the caller passes to each
 * call. sync() matches the nodes to the entities, and recomputeGeometry() then derives both radii
 * from their seconds. drift(), resolveCollisions() and clamp() all read the hit radius, so
 * geometry has to be recomputed after a sync or a resize before they see the new sizes. Changes
 * are reported through one optional callback.
 */
#include "engine/OrbSimulation.h"

#include <QSet>
#include <cmath>
#include <limits>

void OrbSimulation::changed()
{
    if (m_onChange)
        m_onChange();
}

void OrbSimulation::setSuspendUntil(double seconds)
{
    if (seconds == m_suspendUntil)
        return;
    m_suspendUntil = seconds;
    changed();
}

// A surviving node takes the new seconds but keeps its old radii until recomputeGeometry() runs.
void OrbSimulation::sync(const QList<TimeEntity> &entities)
{
    QHash<QString, Node> kept;
    QSet<QString> ids;
    for (const TimeEntity &e : entities)
        ids.insert(e.id);
    for (const Node &node : std::as_const(m_nodes))
        if (ids.contains(node.id))
            kept.insert(node.id, node); // a later duplicate wins
    QList<Node> next;
    next.reserve(entities.size());
    for (qsizetype i = 0; i < entities.size(); ++i) {
        const TimeEntity &e = entities[i];
        const auto found = kept.constFind(e.id);
        if (found != kept.cend()) {
            Node node = *found;
            node.seconds = e.seconds;
            next.append(node);
            continue;
        }
        const qsizetype k = i % 8;
        // The angle turns by 2.4 radians per position, so neighbours in the list set off in
        // different directions, as do entities 0 and 8, which share a seed.
        const double a = 2.4 * double(i) + 1.0;
        next.append(Node{e.id, kSeedX[k], kSeedY[k], 0.012 * std::cos(a), 0.014 * std::sin(a), e.seconds, 30, 30});
    }
    m_nodes = std::move(next);
    changed();
}

qint64 OrbSimulation::largest() const
{
    // Starting at 1 keeps the divisions by this value defined when there are no nodes or none has
    // time.
    qint64 most = 1;
    for (const Node &node : m_nodes)
        most = std::max(most, node.seconds);
    return most;
}

double OrbSimulation::maxRadius(const QRectF &rect)
{
    // A 300 by 200 rectangle gives min(73.5, 54, 81) = 54 pixels.
    return std::min({0.245 * rect.width(), 0.27 * rect.height(), 81.0});
}

QHash<QString, double> OrbSimulation::radii(const QRectF &rect) const
{
    const double maxR = maxRadius(rect);
    const double most = double(largest());
    QHash<QString, double> out;
    for (const Node &node : m_nodes)
        out.insert(node.id, maxR * std::sqrt(double(node.seconds) / most));
    return out;
}

QHash<QString, QPointF> OrbSimulation::centers(const QRectF &rect) const
{
    QHash<QString, QPointF> out;
    for (const Node &node : m_nodes)
        out.insert(node.id, QPointF(rect.left() + node.nx * rect.width(), rect.top() + node.ny * rect.height()));
    return out;
}

void OrbSimulation::recomputeGeometry(const QRectF &rect)
{
    const double maxR = maxRadius(rect);
    const double most = double(largest());
    for (Node &node : m_nodes) {
        // Negative seconds count as 0, as the square root of a negative ratio would be NaN.
        node.r = maxR * std::sqrt(double(std::max<qint64>(node.seconds, 0)) / most);
        node.hit = std::max(node.r, kMinimumHit);
    }
    if (!m_nodes.isEmpty())
        changed();
}

// A paused, selected or hovered node does not advance, but it is still held inside the margins.
void OrbSimulation::drift(double dt, const QRectF &rect, const std::optional<QString> &selected,
                          const std::optional<QString> &hovered, bool paused)
{
    const double w = rect.width();
    const double h = rect.height();
    for (Node &node : m_nodes) {
        if (!paused && node.id != selected && node.id != hovered) {
            node.nx += node.vx * dt;
            node.ny += node.vy * dt;
        }
        // The margin as a fraction of the width: a hit radius of 30 in 400 pixels gives 40 / 400 =
        // 0.1, so nx stays within 0.1 to 0.9.
        const double mx = (node.hit + kDriftMargin) / w;
        const double my = (node.hit + kDriftMargin) / h;
        if (node.nx < mx || node.nx > 1 - mx)
            node.vx = -node.vx;
        if (node.ny < my || node.ny > 1 - my)
            node.vy = -node.vy;
        // The upper bound is applied last and wins when the rectangle is too small for the node:
        // with mx = 0.6 the result is 0.4.
        node.nx = std::min(1 - mx, std::max(mx, node.nx));
        node.ny = std::min(1 - my, std::max(my, node.ny));
    }
    if (!m_nodes.isEmpty())
        changed();
}

// Positions change in place, so later pairs see earlier pushes, and further passes work on
// overlaps that those pushes created. A push can carry a node past the edge; clamp() brings it
// back.
void OrbSimulation::resolveCollisions(const QRectF &rect, const std::optional<QString> &selected, int iterations)
{
    const double w = rect.width();
    const double h = rect.height();
    // Written as negations so that a NaN size is turned away too.
    if (!(w > 0) || !(h > 0))
        return;
    const qsizetype n = m_nodes.size();
    bool moved = false;
    for (int pass = 0; pass < iterations && n >= 2; ++pass) {
        for (qsizetype i = 0; i + 1 < n; ++i) {
            for (qsizetype j = i + 1; j < n; ++j) {
                Node &a = m_nodes[i];
                Node &b = m_nodes[j];
                const double dx = (b.nx - a.nx) * w;
                const double dy = (b.ny - a.ny) * h;
                // The floor avoids a division by zero when two centres coincide.
                const double dist = std::max(std::sqrt(dx * dx + dy * dy), 0.0001);
                const double overlap = a.hit + b.hit + kGap - dist;
                if (!(overlap > 0))
                    continue;
                // The share of the push that a takes. With hit radii of 30 and centres 60 apart
                // the overlap is 14: each moves 7, or the unselected one moves all 14.
                const double s = a.id == selected ? 0.0 : (b.id == selected ? 1.0 : 0.5);
                const double px = dx / dist * overlap;
                const double py = dy / dist * overlap;
                a.nx -= px * s / w;
                a.ny -= py * s / h;
                b.nx += px * (1 - s) / w;
                b.ny += py * (1 - s) / h;
                moved = true;
            }
        }
    }
    if (moved)
        changed();
}

// Moves nodes only; velocities stay as they are, unlike in drift().
void OrbSimulation::clamp(const QRectF &rect)
{
    const double w = rect.width();
    const double h = rect.height();
    for (Node &node : m_nodes) {
        const double mx = (node.hit + kClampMargin) / w;
        node.nx = std::min(1 - mx, std::max(mx, node.nx));
        const double my = (node.hit + kClampMargin) / h;
        node.ny = std::min(1 - my, std::max(my, node.ny));
    }
    if (!m_nodes.isEmpty())
        changed();
}

// Horizontal and vertical moves are compared separately: 3 pixels across and 4 down count as 4,
// not 5.
double OrbSimulation::largestShift(const QList<Node> &before, const QRectF &rect) const
{
    if (before.size() != m_nodes.size())
        return std::numeric_limits<double>::infinity();
    double most = 0;
    for (qsizetype i = 0; i < m_nodes.size(); ++i) {
        const Node &a = before[i];
        const Node &b = m_nodes[i];
        // Nodes are paired by position in the list, so the same ids in another order also give
        // infinity.
        if (a.id != b.id)
            return std::numeric_limits<double>::infinity();
        most = std::max({most, std::abs(b.nx - a.nx) * rect.width(), std::abs(b.ny - a.ny) * rect.height(),
                         std::abs(b.r - a.r), std::abs(b.hit - a.hit)});
    }
    return most;
}
