/*
 * Checks the plain functions behind the time card: texts, budget figures, colour key, bar and
 * slice widths, gradient stops and row fitting. No widget is shown; each test passes values in and
 * compares what comes back. The cases centre on rounding, limits and input that cannot be divided
 * or displayed. The default locale is set once before the first test, because the money texts
 * depend on it.
 */
#include "dashboard/AdaptiveHStack.h"
#include "dashboard/BarGraphView.h"
#include "dashboard/BloomFill.h"
#include "dashboard/CompanionTexts.h"
#include "dashboard/YourTimeTexts.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

class TestYourTimeTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other slots. US English gives the comma in texts such as
    // "$1,250", whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void totalText_data();
    void totalText();
    void colorKey();
    void graphWidth();
    void budgetFacts_data();
    void budgetFacts();
    void unassignedHasNoFacts();
    void shareLine();
    void sliceWidths();
    void bloomCenters();
    void bloomStops();
    void barFill_data();
    void barFill();
    void adaptiveRow();
};

namespace {

AppShare share(const QString &key, qint64 seconds, QRgb rgb = 0xff0000)
{
    return AppShare{key, key.toUpper(), ColorToken::fixedColor(rgb), seconds};
}

// A project with the given budget. Either value may be missing, and the rate and the time left are
// worked out from allTime, not from the seconds of the current period.
TimeEntity planned(std::optional<double> price, std::optional<double> estimate, qint64 allTime)
{
    TimeEntity e;
    e.id = u"p1"_s;
    e.name = u"Film"_s;
    PlannedProject p;
    p.id = u"p1"_s;
    p.price = price;
    p.estimatedHours = estimate;
    e.planned = p;
    e.allTimeSeconds = allTime;
    return e;
}

}

void TestYourTimeTexts::totalText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Minutes are cut off, not rounded: 59m 59s stays 59m. Hours go on past 24 without turning
    // into days.
    QTest::newRow("3599") << qint64(3599) << u"0h 59m"_s;
    QTest::newRow("3600") << qint64(3600) << u"1h 00m"_s;
    QTest::newRow("360000") << qint64(360000) << u"100h 00m"_s;
}

void TestYourTimeTexts::totalText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(YourTimeTexts::totalText(seconds), text);
}

void TestYourTimeTexts::colorKey()
{
    TimeEntity a;
    a.apps = {share(u"pr"_s, 100, 0x111111), share(u"ae"_s, 50)};
    TimeEntity b;
    b.apps = {share(u"ps"_s, 400), share(u"pr"_s, 900, 0x222222)};
    // "ps" has 400, "pr" counts with 100 from the first project and "ae" has 50, which gives the
    // order below. Had the 900 of the second project been used, "pr" would come first.
    const QList<AppShare> apps = YourTimeTexts::appsPresent({a, b});
    // "pr" is listed once, with the first project's share and placed by it.
    QCOMPARE(apps.size(), 3);
    QCOMPARE(apps[0].key, u"ps"_s);
    QCOMPARE(apps[1].key, u"pr"_s);
    QCOMPARE(apps[1].seconds, 100);
    QCOMPARE(apps[1].color, ColorToken::fixedColor(0x111111));
    QCOMPARE(apps[2].key, u"ae"_s);

    QVERIFY(YourTimeTexts::colorKeyShown(TimeGrouping::projects, YourTimeMode::bars, apps));
    QVERIFY(YourTimeTexts::colorKeyShown(TimeGrouping::projects, YourTimeMode::orbs, apps));
    // The key explains the app colours inside projects, so it is left out when grouping by app, in
    // the luminous mode and when there are no apps to list.
    QVERIFY(!YourTimeTexts::colorKeyShown(TimeGrouping::apps, YourTimeMode::bars, apps));
    QVERIFY(!YourTimeTexts::colorKeyShown(TimeGrouping::projects, YourTimeMode::luminous, apps));
    QVERIFY(!YourTimeTexts::colorKeyShown(TimeGrouping::projects, YourTimeMode::bars, {}));
}

// The limit itself counts as wide: 640 is, 639 is not.
void TestYourTimeTexts::graphWidth()
{
    QVERIFY(YourTimeTexts::graphWide(640));
    QVERIFY(!YourTimeTexts::graphWide(639));
}

// Each row lists value and label of the first fact, then of the second. The first is the price
// divided by all tracked hours, the second the time left, over or simply tracked.
void TestYourTimeTexts::budgetFacts_data()
{
    QTest::addColumn<std::optional<double>>("price");
    QTest::addColumn<std::optional<double>>("estimate");
    QTest::addColumn<qint64>("allTime");
    QTest::addColumn<QStringList>("facts"); // empty: no facts
    using O = std::optional<double>;
    const QString rate = u"Effective · all time"_s;
    QTest::newRow("2500 over 2 h") << O(2500) << O() << qint64(7200)
                                   << QStringList{u"$1,250/hr"_s, rate, u"2h 00m"_s, u"Tracked · all time"_s};
    QTest::newRow("1000 over 3 h") << O(1000) << O() << qint64(10800)
                                   << QStringList{u"$333/hr"_s, rate, u"3h 00m"_s, u"Tracked · all time"_s};
    // No tracked time means no rate, shown as a dash rather than a division by zero.
    QTest::newRow("no time") << O(1000) << O() << qint64(0)
                             << QStringList{u"—"_s, rate, u"0h 00m"_s, u"Tracked · all time"_s};
    // 45000 s is 12.5 h, so the rate is 100 / 12.5 = 8 and the estimate of 10 h is passed by 2.5
    // h.
    QTest::newRow("over estimate") << O(100) << O(10) << qint64(45000)
                                   << QStringList{u"$8/hr"_s, rate, u"2h 30m"_s, u"Over estimate"_s};
    // 27900 s is 7.75 h: 100 / 7.75 is about 12.9, shown as $13, and 2.25 h are left.
    QTest::newRow("left") << O(100) << O(10) << qint64(27900)
                          << QStringList{u"$13/hr"_s, rate, u"2h 15m"_s, u"Left · all time"_s};
    // Exactly on the estimate still counts as left, with nothing remaining.
    QTest::newRow("on estimate") << O(100) << O(10) << qint64(36000)
                                 << QStringList{u"$10/hr"_s, rate, u"0h 00m"_s, u"Left · all time"_s};
    // An estimate of 0 is treated like no estimate, so the tracked time is shown.
    QTest::newRow("estimate 0") << O(100) << O(0) << qint64(3600)
                                << QStringList{u"$100/hr"_s, rate, u"1h 00m"_s, u"Tracked · all time"_s};
    // 2.9999 h is 10799.64 s and is rounded to 10800 before the 3600 are taken off, leaving 2h
    // 00m. Without that the text would say 1h 59m.
    QTest::newRow("seconds rounded first") << O(100) << O(1.9999 + 1) << qint64(3600)
                                           << QStringList{u"$100/hr"_s, rate, u"2h 00m"_s, u"Left · all time"_s};
    // The price decides whether there are facts at all; an estimate alone gives none.
    QTest::newRow("estimate without price") << O() << O(10) << qint64(3600) << QStringList{};
    QTest::newRow("price 1e300") << O(1e300) << O() << qint64(3600)
                                 << QStringList{u"—"_s, rate, u"1h 00m"_s, u"Tracked · all time"_s};
    // In seconds this is far beyond the range of qint64, so a dash stands in for the time. The
    // rate does not depend on it and is still shown.
    QTest::newRow("estimate 1e300") << O(10) << O(1e300) << qint64(3600)
                                    << QStringList{u"$10/hr"_s, rate, u"—"_s, u"Left · all time"_s};
    // Tiny but above zero, so it counts as an estimate, unlike the 0 above. It rounds to 0 s and
    // the whole hour is over.
    QTest::newRow("estimate 1e-300") << O(10) << O(1e-300) << qint64(3600)
                                     << QStringList{u"$10/hr"_s, rate, u"1h 00m"_s, u"Over estimate"_s};
    QTest::newRow("price NaN") << O(std::nan("")) << O() << qint64(3600)
                               << QStringList{u"—"_s, rate, u"1h 00m"_s, u"Tracked · all time"_s};
}

void TestYourTimeTexts::budgetFacts()
{
    QFETCH(std::optional<double>, price);
    QFETCH(std::optional<double>, estimate);
    QFETCH(qint64, allTime);
    QFETCH(QStringList, facts);
    const auto got = CompanionTexts::budgetFacts(planned(price, estimate, allTime));
    // An empty list in the row stands for no facts, so both sides must agree on that before any
    // text is compared.
    QCOMPARE(got.has_value(), !facts.isEmpty());
    if (got)
        QCOMPARE((QStringList{got->first.value, got->first.label, got->second.value, got->second.label}), facts);
}

void TestYourTimeTexts::unassignedHasNoFacts()
{
    // Price and estimate are both set, so only the unassigned flag can be what holds the facts
    // back.
    TimeEntity e = planned(2500, 10, 7200);
    e.isUnassigned = true;
    QVERIFY(!CompanionTexts::budgetFacts(e));
    QVERIFY(!CompanionTexts::plannedInView(e));
    QCOMPARE(CompanionTexts::kindLabel(e), u"PROJECT"_s);
    // The unassigned flag is still on: being an app takes precedence for the label.
    e.isApp = true;
    QCOMPARE(CompanionTexts::kindLabel(e), u"APP"_s);
    QCOMPARE(CompanionTexts::breakdownTitle(e), u"Time by project"_s);
}

void TestYourTimeTexts::shareLine()
{
    TimeEntity e;
    e.seconds = 2;
    e.sessionCount = 3;
    // 2 of 3 is 66.7% and is cut to 66%, as in the orb previews.
    QCOMPARE(CompanionTexts::shareLine(e, 3, Period::week), u"66% of this week · 3 sessions"_s);
    e.sessionCount = 1;
    // With a total of 0 the share is 0%, not a division by zero.
    QCOMPARE(CompanionTexts::shareLine(e, 0, Period::today), u"0% of today · 1 session"_s);
    QCOMPARE(CompanionTexts::money(1249.5), u"$1,250"_s);
    // Halves round away from zero, so -2.5 becomes -3, and the minus sign follows the dollar sign.
    // An infinite amount has no text at all.
    QCOMPARE(CompanionTexts::money(-2.5), u"$-3"_s);
    QCOMPARE(CompanionTexts::money(INFINITY), std::nullopt);
}

void TestYourTimeTexts::sliceWidths()
{
    const QList<BreakdownSlice> slices{{u"a"_s, u"A"_s, {}, 999}, {u"b"_s, u"B"_s, {}, 1}};
    const QList<qreal> widths = CompanionTexts::sliceWidths(slices, 100);
    // 999 of 1000 parts of 100 is 99.9. The other slice would get 0.1 and is raised to 2 so that
    // it stays visible. The wide one is not reduced in return, so the widths may add up to more
    // than the room given.
    QCOMPARE(widths[0], 99.9);
    QCOMPARE(widths[1], 2.0);
    // Slices that add up to 0 seconds also get the minimum of 2.
    QCOMPARE(CompanionTexts::sliceWidths({{u"z"_s, u"Z"_s, {}, 0}}, 100), QList<qreal>{2.0});
}

// One and two blooms have layouts of their own. In the layout for seven, the last one takes the
// place of the first again.
void TestYourTimeTexts::bloomCenters()
{
    QCOMPARE(ProjectAppearance::centers(0), QList<QPointF>{});
    QCOMPARE(ProjectAppearance::centers(1), QList<QPointF>{QPointF(0.82, 0.78)});
    QCOMPARE(ProjectAppearance::centers(2), (QList<QPointF>{{0.85, 0.20}, {0.30, 0.90}}));
    const QList<QPointF> seven = ProjectAppearance::centers(7);
    QCOMPARE(seven.size(), 7);
    QCOMPARE(seven[0], QPointF(0.88, 0.20));
    QCOMPARE(seven[6], QPointF(0.88, 0.20));
    QCOMPARE(seven[3], QPointF(0.12, 0.22));
}

void TestYourTimeTexts::bloomStops()
{
    const QColor c(10, 20, 30);
    const QRadialGradient g = BloomFill::bloom(QRectF(0, 0, 100, 40), QPointF(0.82, 0.78), c);
    // The centre is given as fractions of the rectangle: 0.82 of 100 and 0.78 of 40.
    QCOMPARE(g.center(), QPointF(82, 31.2));
    QCOMPARE(g.radius(), 78.0); // 0.78 of the longer side
    const QGradientStops stops = g.stops();
    // The colour is solid up to 0.12, fades to 0.65 opacity at 0.32 and is gone at 0.62, well
    // inside the radius.
    QCOMPARE(stops[0], QGradientStop(0.0, c));
    QCOMPARE(stops[1], QGradientStop(0.12, c));
    QCOMPARE(stops[2].first, 0.32);
    // QColor stores alpha as an integer, so the fraction comes back slightly off and needs a
    // tolerance.
    QVERIFY(qAbs(stops[2].second.alphaF() - 0.65) < 0.01);
    QCOMPARE(stops[3].first, 0.62);
    QCOMPARE(stops[3].second.alpha(), 0);
}

void TestYourTimeTexts::barFill_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("largest");
    QTest::addColumn<qreal>("width");
    QTest::newRow("largest fills") << qint64(3600) << qint64(3600) << 400.0;
    // 900 / 3600 of the 400 available is 100.
    QTest::newRow("a quarter") << qint64(900) << qint64(3600) << 100.0;
    // A row without time keeps a stub of 4. The same holds when the largest value is 0 too, where
    // there is nothing to divide by.
    QTest::newRow("0 s stub") << qint64(0) << qint64(3600) << 4.0;
    QTest::newRow("no largest") << qint64(0) << qint64(0) << 4.0;
}

void TestYourTimeTexts::barFill()
{
    QFETCH(qint64, seconds);
    QFETCH(qint64, largest);
    QFETCH(qreal, width);
    QCOMPARE(BarGraphRow::fillWidth(seconds, largest, 400), width);
}

// A row that needs exactly the width it has still fits: the parts add up to 182, and 181 is one
// too few.
void TestYourTimeTexts::adaptiveRow()
{
    // 100 + 12 + (gap 8) + 12 + 50
    QVERIFY(AdaptiveHStack::rowFits({100, 50}, 12, 8, 182));
    QVERIFY(!AdaptiveHStack::rowFits({100, 50}, 12, 8, 181));
}

QTEST_MAIN(TestYourTimeTexts)
#include "tst_your_time_texts.moc"
