/*
 * Tests the time graph in three layers. LuminousTexts turns a TimeAggregate into scale, labels,
 * positions, stacked layers and readout text as plain functions, compared here number by number.
 * LuminousGraphView is clicked through its plot and legend to see what it displays and which
 * selection it asks for. LuminousPlot is painted by grab() to count how often it rebuilds its
 * glow. Small helpers build the aggregates, whose entity order decides the stacking order.
 */
#include "dashboard/LuminousGraphView.h"
#include "dashboard/LuminousPlot.h"
#include "dashboard/LuminousTexts.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLuminousGraph : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void maxVal_data();
    void maxVal();
    void labels_data();
    void labels();
    void geometry();
    void stacking();
    void readout();
    void titles();
    void viewClicksAndLegend();
    void glowIsBuiltOnlyOnChange();
};

namespace {

// A negative total, the default, means the sum of the entity values. Passing one gives a bucket
// whose total its entities do not account for, as readout() does with 600 and no entities.
TimeBucket bucket(const QString &label, QHash<QString, qint64> perEntity, qint64 total = -1)
{
    qint64 sum = 0;
    for (const qint64 v : perEntity)
        sum += v;
    return TimeBucket{0, label, total < 0 ? sum : total, perEntity};
}

TimeEntity entity(const QString &id, const QString &name)
{
    TimeEntity e;
    e.id = id;
    e.name = name;
    e.baseColor = ColorToken::fixedColor(0x3366cc);
    return e;
}

QList<TimeBucket> totals(const QList<qint64> &values)
{
    QList<TimeBucket> out;
    for (const qint64 v : values)
        out << TimeBucket{0, u"x"_s, v, {}};
    return out;
}

}

// The top of the scale is the largest total rounded up to a multiple of 7200, which makes the
// middle line a whole hour: 5400 gives 7200, 7201 gives 14400. With no time it is 3600, and the
// middle label, half an hour, reads 0h.
void TestLuminousGraph::maxVal_data()
{
    QTest::addColumn<QList<qint64>>("largest");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("no buckets") << QList<qint64>{} << qint64(3600) << QStringList{u"0h"_s, u"0h"_s, u"1h"_s};
    QTest::newRow("all zero") << QList<qint64>{0, 0} << qint64(3600) << QStringList{u"0h"_s, u"0h"_s, u"1h"_s};
    QTest::newRow("1") << QList<qint64>{1} << qint64(7200) << QStringList{u"0h"_s, u"1h"_s, u"2h"_s};
    QTest::newRow("5400") << QList<qint64>{5400, 10} << qint64(7200) << QStringList{u"0h"_s, u"1h"_s, u"2h"_s};
    QTest::newRow("7200") << QList<qint64>{7200} << qint64(7200) << QStringList{u"0h"_s, u"1h"_s, u"2h"_s};
    QTest::newRow("7201") << QList<qint64>{7201} << qint64(14400) << QStringList{u"0h"_s, u"2h"_s, u"4h"_s};
    // Rounding up would pass the end of qint64, so the expected top is the highest multiple of
    // 7200 that still fits.
    const qint64 huge = std::numeric_limits<qint64>::max();
    QTest::newRow("huge") << QList<qint64>{huge} << huge / 7200 * 7200
                          << QStringList{u"0h"_s, QString::number(huge / 7200 * 7200 / 2 / 3600) + u"h"_s,
                                         QString::number(huge / 7200 * 7200 / 3600) + u"h"_s};
}

void TestLuminousGraph::maxVal()
{
    QFETCH(QList<qint64>, largest);
    QFETCH(qint64, top);
    QFETCH(QStringList, labels);
    QCOMPARE(LuminousTexts::maxVal(totals(largest)), top);
    QStringList got;
    for (const double f : {0.0, 0.5, 1.0})
        got << LuminousTexts::gridLabel(qint64(f * double(top)));
    if (top < (qint64(1) << 52)) // beyond doubles' exact range the middle label is approximate
        QCOMPARE(got, labels);
}

// With 7 or 10 buckets each one is labelled, with 12 every second and with 31 every fourth. The
// last is added even off the step, as with 11 and 30.
void TestLuminousGraph::labels_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("7") << 7 << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("10") << 10 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("12") << 12 << QList<int>{0, 2, 4, 6, 8, 10, 11};
    QTest::newRow("31") << 31 << QList<int>{0, 4, 8, 12, 16, 20, 24, 28, 30};
    QTest::newRow("1") << 1 << QList<int>{0};
}

void TestLuminousGraph::labels()
{
    QFETCH(int, count);
    QFETCH(QList<int>, shown);
    QList<int> got;
    for (int i = 0; i < count; ++i)
        if (LuminousTexts::labelShown(i, count))
            got << i;
    QCOMPARE(got, shown);
}

void TestLuminousGraph::geometry()
{
    const double w = 500;
    // With a width of 500 the points run from 40 to 490, and a lone point sits midway at 265.
    QCOMPARE(LuminousTexts::x(0, 2, w), 40.0);
    QCOMPARE(LuminousTexts::x(1, 2, w), w - 10);
    QCOMPARE(LuminousTexts::x(0, 1, w), (w - 10 + 40) / 2);
    // Targets split the same 450 evenly: slot 1 of 4 runs from 152.5 to 265.
    QCOMPARE(LuminousTexts::target(1, 4, w), std::make_pair(40 + (w - 50) * 1 / 4, 40 + (w - 50) * 2 / 4));
    QCOMPARE(LuminousTexts::singleBar(w), std::make_pair(90.0, 250.0));
    QCOMPARE(LuminousTexts::singleBar(200), std::make_pair(60.0, 100.0));
    // y grows downwards: zero time lies at 214 and the top value at 12.
    QCOMPARE(LuminousTexts::y(0, 7200), 240.0 - 26);
    QCOMPARE(LuminousTexts::y(7200, 7200), 12.0);
}

void TestLuminousGraph::stacking()
{
    TimeAggregate a;
    a.entities = {entity(u"a"_s, u"A"_s), entity(u"b"_s, u"B"_s), entity(u"c"_s, u"C"_s)};
    // b rests on a: 10 to 15 on Monday, but 0 to 7 on Tuesday, where a is missing and counts as 0.
    a.buckets = {bucket(u"Mon"_s, {{u"a"_s, 10}, {u"b"_s, 5}}), bucket(u"Tue"_s, {{u"b"_s, 7}})};
    const QList<LuminousTexts::Series> series = LuminousTexts::stackedSeries(a);
    QCOMPARE(series.size(), 3);
    QCOMPARE(series[0].lower, (QList<qint64>{0, 0}));
    QCOMPARE(series[1].lower, (QList<qint64>{10, 0}));
    QCOMPARE(series[1].upper, (QList<qint64>{15, 7}));
    QCOMPARE(series[2].upper, series[2].lower); // no time anywhere: a flat layer

    // c has 0 seconds and yields no segment, so two remain: a from 0 to 3 and b from 3 to 8.
    a.buckets = {bucket(u"Today"_s, {{u"b"_s, 5}, {u"c"_s, 0}, {u"a"_s, 3}})};
    const QList<LuminousTexts::Segment> segments = LuminousTexts::singleBucketSegments(a);
    QCOMPARE(segments.size(), 2);
    QCOMPARE(segments[0].lo, 0);
    QCOMPARE(segments[0].hi, 3); // entity order, from the baseline up
    QCOMPARE(segments[1].lo, 3);
    QCOMPARE(segments[1].hi, 8);
}

void TestLuminousGraph::readout()
{
    TimeAggregate a;
    a.entities = {entity(u"a"_s, u"A"_s), entity(u"b"_s, u"B"_s)};
    // 5400 + 2100 = 7500 seconds, or 2h 05m. Tuesday has a total but no entities, so its text ends
    // after the time, without a dash.
    a.buckets = {bucket(u"Mon"_s, {{u"a"_s, 5400}, {u"b"_s, 2100}}), bucket(u"Tue"_s, {}, 600)};
    QCOMPARE(LuminousTexts::readout(a, 0), u"Mon · 2h 05m — A 1h 30m · B 0h 35m"_s);
    QCOMPARE(LuminousTexts::readout(a, 1), u"Tue · 0h 10m"_s);
}

void TestLuminousGraph::titles()
{
    QCOMPARE(LuminousTexts::title(Period::today), u"Tracked hours · today"_s);
    QCOMPARE(LuminousTexts::title(Period::week), u"Tracked hours · by day"_s);
    QCOMPARE(LuminousTexts::title(Period::month), u"Tracked hours · by day"_s);
    QCOMPARE(LuminousTexts::title(Period::year), u"Tracked hours · by month"_s);
    QCOMPARE(LuminousTexts::title(Period::all), u"Tracked hours · full history"_s);
}

void TestLuminousGraph::viewClicksAndLegend()
{
    LuminousGraphView view;
    view.resize(500, 400);
    TimeAggregate a{TimeGrouping::projects, Period::week, {entity(u"a"_s, u"A"_s), entity(u"b"_s, u"B"_s)}, 7500,
                    {bucket(u"Mon"_s, {{u"a"_s, 5400}, {u"b"_s, 2100}}), bucket(u"Tue"_s, {})}};
    view.setAggregate(a);
    view.show();
    QCOMPARE(view.readoutText(), LuminousTexts::kInitialReadout);
    QSignalSpy selection(&view, &LuminousGraphView::selectionRequested);
    QTest::mouseClick(view.plot(), Qt::LeftButton, {}, QPoint(60, 100)); // first half: Monday
    QCOMPARE(view.readoutText(), u"Mon · 2h 05m — A 1h 30m · B 0h 35m"_s);
    QCOMPARE(selection.count(), 0); // a date never selects
    view.legendEntries()[1]->click();
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection[0][0].value<std::optional<QString>>(), u"b"_s);
    // The click above was a request; the selection is set from outside. Once b is handed back as
    // selected, the same click asks for none.
    view.setSelectedId(u"b"_s);
    view.legendEntries()[1]->click();
    QCOMPARE(selection[1][0].value<std::optional<QString>>(), std::nullopt);

    // An aggregate without entities or buckets swaps the plot for the note.
    view.setAggregate(TimeAggregate{TimeGrouping::projects, Period::week, {}, 0, {}});
    QVERIFY(view.showsEmptyNote());
    QVERIFY(!view.plot()->isVisible());
}

void TestLuminousGraph::glowIsBuiltOnlyOnChange()
{
    LuminousPlot plot;
    plot.resize(500, 240);
    plot.setAggregate(TimeAggregate{TimeGrouping::projects, Period::week, {entity(u"a"_s, u"A"_s)}, 10,
                                    {bucket(u"Mon"_s, {{u"a"_s, 10}}), bucket(u"Tue"_s, {})}});
    // Each grab() paints the plot. The second finds nothing changed and must reuse the glow; a new
    // width forces another build.
    plot.grab();
    plot.grab();
    QCOMPARE(plot.glowBuilds(), 1);
    plot.resize(520, 240);
    plot.grab();
    QCOMPARE(plot.glowBuilds(), 2);
}

QTEST_MAIN(TestLuminousGraph)
#include "tst_luminous_graph.moc"
