/*
 * Tests OrbSimulation, which holds each node's centre as a fraction of a rectangle and its radii
 * in pixels. The usual order is sync() to make the nodes from entities, recomputeGeometry() to
 * size them for a rectangle, then drift(), resolveCollisions() or clamp() to move them. Until
 * geometry is computed the radii have a starting value of 30, so tests that rely on a margin or a
 * gap size the nodes first.
 */
#include "engine/OrbSimulation.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestOrbSimulation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void seeds_data();
    void seeds();
    void syncKeepsSurvivors();
    void geometry_data();
    void geometry();
    void collisions();
    void degenerateCollisions();
    void pausedDrift();
    void margins();
    void changesAreReported();
};

namespace {

TimeEntity entity(const QString &id, qint64 seconds)
{
    TimeEntity e;
    e.id = id;
    e.seconds = seconds;
    return e;
}

QList<TimeEntity> entities(int count, qint64 seconds = 100)
{
    QList<TimeEntity> out;
    for (int i = 0; i < count; ++i)
        out << entity(u"e%1"_s.arg(i), seconds);
    return out;
}

OrbSimulation::Node node(const OrbSimulation &sim, const QString &id)
{
    for (const OrbSimulation::Node &n : sim.nodes())
        if (n.id == id)
            return n;
    return {};
}

// The default tolerance is half a unit in the sixth decimal, the precision of the velocities in
// seeds_data().
bool near(double a, double b, double tolerance = 5e-7)
{
    return std::abs(a - b) < tolerance;
}

}

void TestOrbSimulation::seeds_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<double>("nx");
    QTest::addColumn<double>("ny");
    QTest::addColumn<double>("vx");
    QTest::addColumn<double>("vy");
    QTest::newRow("0") << 0 << 0.37 << 0.48 << 0.006484 << 0.011781;
    QTest::newRow("1") << 1 << 0.74 << 0.32 << -0.011602 << -0.003578;
    QTest::newRow("3") << 3 << 0.26 << 0.83 << -0.004070 << 0.013170;
    // Position 8 starts where position 0 does but with another velocity; the collision tests use
    // this pair to get coincident centres.
    QTest::newRow("8") << 8 << 0.37 << 0.48 << 0.002623 << 0.013661;
}

void TestOrbSimulation::seeds()
{
    QFETCH(int, i);
    QFETCH(double, nx);
    QFETCH(double, ny);
    QFETCH(double, vx);
    QFETCH(double, vy);
    OrbSimulation sim;
    sim.sync(entities(9));
    const OrbSimulation::Node n = sim.nodes()[i];
    QCOMPARE(n.nx, nx);
    QCOMPARE(n.ny, ny);
    QVERIFY2(near(n.vx, vx), qPrintable(QString::number(n.vx, 'f', 7)));
    QVERIFY2(near(n.vy, vy), qPrintable(QString::number(n.vy, 'f', 7)));
    QCOMPARE(n.r, 30.0);
    QCOMPARE(n.hit, 30.0);
}

void TestOrbSimulation::syncKeepsSurvivors()
{
    OrbSimulation sim;
    sim.sync({entity(u"a"_s, 10), entity(u"b"_s, 20)});
    // Moves a off its seed, so that the comparison after the next sync tells a kept position from
    // a fresh seed.
    sim.drift(1, QRectF(0, 0, 600, 400), std::nullopt, std::nullopt, false);
    const OrbSimulation::Node a = node(sim, u"a"_s);
    sim.sync({entity(u"c"_s, 5), entity(u"a"_s, 99)});
    QCOMPARE(sim.nodes().size(), 2);
    QCOMPARE(sim.nodes()[1].nx, a.nx); // kept where it was
    QCOMPARE(sim.nodes()[1].vx, a.vx);
    QCOMPARE(sim.nodes()[1].seconds, 99);
    QCOMPARE(sim.nodes()[0].nx, OrbSimulation::kSeedX[0]); // new at position 0 takes seed 0
    sim.sync({});
    QVERIFY(sim.nodes().isEmpty());
    // The largest value is 1 with no entities, so dividing by it remains defined.
    QCOMPARE(sim.largest(), 1);
}

void TestOrbSimulation::geometry_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("maxR");
    QTest::newRow("600 x 400") << QRectF(0, 0, 600, 400) << 81.0;
    QTest::newRow("300 x 200") << QRectF(0, 0, 300, 200) << 54.0;
}

void TestOrbSimulation::geometry()
{
    QFETCH(QRectF, rect);
    QFETCH(double, maxR);
    OrbSimulation sim;
    // The radius follows the square root of the share of the largest: 100 of 400 seconds is a
    // quarter, so 81 becomes 40.5. A node without time has radius 0 but keeps a hit radius of 22.
    sim.sync({entity(u"big"_s, 400), entity(u"quarter"_s, 100), entity(u"none"_s, 0)});
    sim.recomputeGeometry(rect);
    QCOMPARE(OrbSimulation::maxRadius(rect), maxR);
    QCOMPARE(node(sim, u"big"_s).r, maxR);
    QCOMPARE(node(sim, u"quarter"_s).r, maxR / 2);
    QCOMPARE(node(sim, u"none"_s).r, 0.0);
    QCOMPARE(node(sim, u"none"_s).hit, 22.0);
    QCOMPARE(sim.radii(rect).value(u"quarter"_s), maxR / 2);
}

void TestOrbSimulation::collisions()
{
    const QRectF rect(0, 0, 1000, 1000);
    for (const bool selected : {false, true}) {
        // Nodes 0 and 8 start on one seed; a second of drift parts them by about 4 px.
        OrbSimulation sim;
        const QList<TimeEntity> nine = entities(9, 0);
        sim.sync(nine);
        // Dropping seven of the nine keeps e8 on its old position; synced afresh into place 1 it
        // would take another seed.
        sim.sync({nine[0], nine[8]});
        sim.recomputeGeometry(rect); // hit 22 each: 58 px wanted between centres
        sim.drift(1, rect, std::nullopt, std::nullopt, false);
        const QHash<QString, QPointF> c0 = sim.centers(rect);
        const QPointF d = c0[u"e8"_s] - c0[u"e0"_s];
        // 58 is 22 + 22 and a gap of 14. The drift leaves the centres about 4.3 px apart, so some
        // 53.7 px are missing. Each node takes half of that, unless one is selected; then the
        // other takes it all.
        const double push = 58 - std::hypot(d.x(), d.y());
        QVERIFY(push > 50);
        sim.resolveCollisions(rect, selected ? std::optional<QString>(u"e0"_s) : std::nullopt, 1);
        const QHash<QString, QPointF> c1 = sim.centers(rect);
        const QPointF movedA = c1[u"e0"_s] - c0[u"e0"_s];
        const QPointF movedB = c1[u"e8"_s] - c0[u"e8"_s];
        if (selected) {
            QCOMPARE(movedA, QPointF(0, 0));
            QVERIFY(near(std::hypot(movedB.x(), movedB.y()), push, 1e-6));
        } else {
            QVERIFY(near(std::hypot(movedA.x(), movedA.y()), push / 2, 1e-6));
            QVERIFY(near(std::hypot(movedB.x(), movedB.y()), push / 2, 1e-6));
        }
    }
}

void TestOrbSimulation::degenerateCollisions()
{
    OrbSimulation sim;
    const QList<TimeEntity> nine = entities(9);
    sim.sync(nine); // nodes 0 and 8 share a seed
    sim.sync({nine[0], nine[8]});
    const QRectF rect(0, 0, 600, 400);
    sim.recomputeGeometry(rect);
    const OrbSimulation::Node first = sim.nodes()[0];
    // Equal centres give no direction to push along. A rectangle of zero width, further down, must
    // leave the nodes as they are too.
    sim.resolveCollisions(rect, std::nullopt, 8);
    QCOMPARE(sim.nodes()[0], first); // coincident centres get no push
    QCOMPARE(sim.nodes()[1].nx, first.nx);
    const QList<OrbSimulation::Node> before = sim.nodes();
    sim.resolveCollisions(QRectF(0, 0, 0, 400), std::nullopt, 8);
    QCOMPARE(sim.nodes(), before);
}

void TestOrbSimulation::pausedDrift()
{
    OrbSimulation sim;
    sim.sync({entity(u"a"_s, 100)});
    const QRectF rect(0, 0, 600, 400);
    sim.recomputeGeometry(rect); // hit 81: drift margin 91 px
    const OrbSimulation::Node start = sim.nodes()[0];
    sim.drift(1, rect, std::nullopt, std::nullopt, true);
    QCOMPARE(sim.nodes()[0].nx, start.nx);
    QCOMPARE(sim.nodes()[0].vx, start.vx);

    // Exactly on the margin: no bounce. Just outside: a flip and confinement.
    OrbSimulation edge;
    edge.sync({entity(u"a"_s, 100)});
    edge.recomputeGeometry(rect);
    const double mx = (81 + 10) / 600.0;
    // Time runs backwards because vx is positive and the left margin lies at 91 / 600 = 0.1517:
    // (0.37 - 0.1517) / 0.006484 is about 33.7 s. Only x is checked here.
    edge.drift(-(0.37 - mx) / edge.nodes()[0].vx, rect, std::nullopt, std::nullopt, false);
    QVERIFY(near(edge.nodes()[0].nx, mx, 1e-12));
    const double vx = edge.nodes()[0].vx;
    // While paused, a node sitting on the margin must not have its velocity flipped either.
    edge.drift(0, rect, std::nullopt, std::nullopt, true);
    QCOMPARE(edge.nodes()[0].vx, vx);
    edge.drift(-0.01 / vx, rect, std::nullopt, std::nullopt, false); // moves 0.01 outward
    QCOMPARE(edge.nodes()[0].vx, -vx);
    QCOMPARE(edge.nodes()[0].nx, mx);
}

void TestOrbSimulation::margins()
{
    OrbSimulation sim;
    sim.sync({entity(u"a"_s, 0)});
    const QRectF rect(0, 0, 400, 300);
    sim.recomputeGeometry(rect); // hit 22
    // The step aims far beyond the left edge, at 0.37 - 6.48, yet ends on the margin of 32 px, a
    // fraction of 0.08. In the 100 px rectangle that is 8 px, so clamp() lifts it to 30.
    sim.drift(-1000, rect, std::nullopt, std::nullopt, false);
    QCOMPARE(sim.nodes()[0].nx * 400, 22.0 + 10); // drift: hit + 10
    sim.clamp(QRectF(0, 0, 100, 300));
    QCOMPARE(sim.nodes()[0].nx * 100, 30.0); // clamp: hit + 8
    // The selected node does not move but is confined when the rectangle shrinks.
    OrbSimulation held;
    held.sync({entity(u"a"_s, 0)});
    held.recomputeGeometry(rect);
    held.drift(1000, QRectF(0, 0, 50, 300), u"a"_s, std::nullopt, false);
    // 50 px cannot hold two margins of 32: the lower bound is 0.64 and the upper 0.36. The upper
    // one wins.
    QCOMPARE(held.nodes()[0].nx, 1 - 32 / 50.0);
}

void TestOrbSimulation::changesAreReported()
{
    OrbSimulation sim;
    int changes = 0;
    sim.setOnChange([&] { ++changes; });
    sim.sync(entities(2));
    QCOMPARE(changes, 1);
    sim.setSuspendUntil(5);
    // Setting the value it already has must not report a change.
    sim.setSuspendUntil(5);
    QCOMPARE(changes, 2);
}

QTEST_MAIN(TestOrbSimulation)
#include "tst_orb_simulation.moc"
