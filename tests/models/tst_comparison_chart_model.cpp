/*
 * Gives rows of seconds to ComparisonChartModel and compares the scale, boxes, tooltip position,
 * hover and legend with numbers worked out by hand. setWidth() and setRows() are the input,
 * layout() holds the resulting boxes, and hit() turns a point into a row and a segment. enter()
 * and leave() change the hover, from which tooltipTopLeft() gets its position, so the hover test
 * calls them in the order mouse events could arrive.
 */
#include "models/ComparisonChartModel.h"

#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
ComparisonRow row(const QString &id, qint64 total, QList<ComparisonSegment> segments = {})
{
    // The total is given apart from the segments and need not be their sum: row b of the hover
    // test has 3600 s and no segments.
    return {id, id, total, std::move(segments)};
}
} // namespace

// The comparison chart's geometry and hover, without widgets.
class TestComparisonChartModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scale_data();
    void scale();
    void segmentsAreAtLeastTwoWideAndClipped();
    void emptyWidthDrawsNothing();
    void tooltipPlacement_data();
    void tooltipPlacement();
    void hoverSurvivesMovingToTheNeighbour();
    void legendListsEachAppOnce();
};

void TestComparisonChartModel::scale_data()
{
    QTest::addColumn<QList<qint64>>("totals");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5 h") << QList<qint64>{5400, 100} << u"scale: 1h 30m"_s;
    // The largest total is rounded up, and the step grows with it: 11400 s is 3 h 10 min and goes
    // to 4 h, not to 3 h 30 min, while 5400 s may stop at a half hour.
    QTest::newRow("3.17 h") << QList<qint64>{11400} << u"scale: 4h 00m"_s;
    QTest::newRow("exactly 2 h") << QList<qint64>{7200} << u"scale: 2h 00m"_s;
    QTest::newRow("a minute") << QList<qint64>{60} << u"scale: 0h 30m"_s;
    QTest::newRow("5 h") << QList<qint64>{18000} << u"scale: 6h 00m"_s;
    // One second decides here: 17999 s still rounds to 5 h, while 18000 s goes on to 6 h.
    QTest::newRow("under 5 h") << QList<qint64>{17999} << u"scale: 5h 00m"_s;
    QTest::newRow("50 h") << QList<qint64>{180000} << u"scale: 50h 00m"_s;
    QTest::newRow("no rows") << QList<qint64>{} << u"scale: 1h 00m"_s;
}

void TestComparisonChartModel::scale()
{
    QFETCH(QList<qint64>, totals);
    QFETCH(QString, text);
    QList<ComparisonRow> rows;
    for (const qint64 t : totals)
        rows.append(row(u"r%1"_s.arg(rows.size()), t, {{u"Blender"_s, t}}));
    ComparisonChartModel model;
    model.setRows(rows);
    QCOMPARE(model.scaleText(), text);

    // Near the integer limit the scale is clamped, never wrapped below the total.
    const qint64 huge = ComparisonChartModel::scaleFor(std::numeric_limits<qint64>::max());
    QVERIFY(huge > 0);
    QVERIFY(ComparisonChartModel::scaleFor(std::numeric_limits<qint64>::max() - 1) > 0);
}

void TestComparisonChartModel::segmentsAreAtLeastTwoWideAndClipped()
{
    ComparisonChartModel model;
    model.setWidth(400);
    // Scale 1800 s: a 5 s piece would be 1.1 px; the gaps and the minimum run past the end.
    model.setRows({row(u"a"_s, 1800, {{u"Blender"_s, 1795}, {u"Resolve"_s, 5}})});
    const QList<ChartSegmentBox> &boxes = model.layout().first().boxes;
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].x, 0.0);
    // 400 * 1795 / 1800 is 398.89 px. With the gap of 1 the second box starts at 399.89, so only
    // 0.11 px is left and the clip wins over the minimum width.
    QVERIFY(qFuzzyCompare(boxes[0].width, 400.0 * 1795 / 1800));
    QCOMPARE(boxes[1].x, boxes[0].width + 1);
    QVERIFY(boxes[1].x + boxes[1].width <= 400.0);
    QVERIFY(boxes[1].width < 2); // cut at the bar's right end

    // A 5 s piece on a 400 px bar of 2 h is still 2 px wide.
    model.setRows({row(u"a"_s, 7200, {{u"Blender"_s, 3600}, {u"Resolve"_s, 5}})});
    // 5 of 7200 s on 400 px is 0.28 px, which the minimum raises to 2.
    QCOMPARE(model.layout().first().boxes.size(), 2);
    QCOMPARE(model.layout().first().boxes[1].width, 2.0);
    // Fractions ignore gaps and minimums.
    QCOMPARE(model.layout().first().startFractions.value(u"Resolve"_s), 0.5);
}

void TestComparisonChartModel::emptyWidthDrawsNothing()
{
    ComparisonChartModel model;
    model.setRows({row(u"a"_s, 3600, {{u"Blender"_s, 3600}})});
    // No width was set. The row is still laid out and has a barTop, but there is no box to hit.
    QVERIFY(model.layout().first().boxes.isEmpty());
    QVERIFY(!model.hit({0, model.layout().first().barTop + 1}));
}

void TestComparisonChartModel::tooltipPlacement_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("left");
    QTest::newRow("at the segment") << 400.0 << 0.25 << 100.0;
    // 0.9 * 400 would be 360, but the tooltip is held 150 px from the right end: 400 - 150 = 250.
    // On the 120 px bar that gives -30, which is raised to 0.
    QTest::newRow("near the right end") << 400.0 << 0.9 << 250.0;
    QTest::newRow("narrow bar") << 120.0 << 0.5 << 0.0;
}

void TestComparisonChartModel::tooltipPlacement()
{
    QFETCH(double, width);
    QFETCH(double, fraction);
    QFETCH(double, left);
    QCOMPARE(ComparisonChartModel::tooltipLeft(width, fraction), left);
}

void TestComparisonChartModel::hoverSurvivesMovingToTheNeighbour()
{
    ComparisonChartModel model;
    model.setWidth(400);
    model.setRows({row(u"a"_s, 7200, {{u"Blender"_s, 3600}, {u"Resolve"_s, 3600}}), row(u"b"_s, 3600)});
    const double y = model.layout().first().barTop + 5;
    const auto first = model.hit({10, y});
    const auto second = model.hit({300, y});
    QVERIFY(first && second);
    // enter() takes the row and segment indices that hit() returns, whereas leave() takes the
    // row's id and the app, so a late leave can be matched against the current hover.
    QVERIFY(model.enter(first->first, first->second));
    QCOMPARE(model.hover()->app, u"Blender"_s);
    QCOMPARE(*model.tooltipTopLeft(), QPointF(0, model.layout().first().barTop - 26));
    // The gap after a segment still belongs to it.
    QCOMPARE(model.hit({200.5, y}), first);

    // Entered before the old one's leave arrives, or after it: the new one stays.
    QVERIFY(model.enter(second->first, second->second));
    // The hover is already on Resolve, so a leave that names Blender returns false and clears
    // nothing.
    QVERIFY(!model.leave(u"a"_s, u"Blender"_s));
    QCOMPARE(model.hover()->app, u"Resolve"_s);
    // 200 is the fraction 0.5 of 400 px, not the box's own start at 201.
    QCOMPARE(model.tooltipTopLeft()->x(), 200.0);
    QVERIFY(model.leave(u"a"_s, u"Resolve"_s));
    QVERIFY(!model.hover());

    // A hover whose row is gone shows no tooltip.
    model.enter(0, 0);
    // Row b also has Blender as its first segment, so a hover matched by index or by app alone
    // would wrongly show a tooltip.
    model.setRows({row(u"b"_s, 3600, {{u"Blender"_s, 3600}})});
    QVERIFY(model.hover());
    QVERIFY(!model.tooltipTopLeft());
}

void TestComparisonChartModel::legendListsEachAppOnce()
{
    // Case counts, so Blender and blender stay two entries. Seconds do not set the order: Other
    // with 4 comes before Resolve with 5.
    const QList<ComparisonRow> rows{row(u"a"_s, 10, {{u"Blender"_s, 6}, {u"Other"_s, 4}}),
                                    row(u"b"_s, 9, {{u"Resolve"_s, 5}, {u"Blender"_s, 2}, {u"blender"_s, 2}})};
    QCOMPARE(ComparisonChartModel::legendApps(rows),
             (QStringList{u"Blender"_s, u"Other"_s, u"Resolve"_s, u"blender"_s}));
}

QTEST_GUILESS_MAIN(TestComparisonChartModel)
#include "tst_comparison_chart_model.moc"
