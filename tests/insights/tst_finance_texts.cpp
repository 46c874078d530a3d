/*
 * Checks the wording of the finance tiles, the geometry of the income chart and the rules for the
 * chosen year, without putting a widget on screen. Invoices and tracked seconds go through
 * FinanceData::compute() into a snapshot, from which FinanceTexts makes strings and
 * IncomeChartLayout makes rectangles, ticks and points. FinanceTabData is handed bare snapshots
 * instead, to see how it repairs a year or a comparison that the new list of years no longer
 * supports.
 */
#include "engine/IncomeChartLayout.h"
#include "support/InPlaceLogs.h"
#include "insights/FinanceTexts.h"
#include "models/FinanceTabData.h"
#include "support/FakeClock.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The seconds go into a single project, since that is where an invoice carries its hours; the
// other project fields keep their defaults.
InvoiceRecord invoice(double total, const QString &status, const QString &generatedAt, qint64 seconds)
{
    InvoiceRecord r;
    r.total = total;
    r.status = status;
    r.generated_at = generatedAt;
    r.projects = QList<InvoiceProject>{InvoiceProject{QStringLiteral("P"), {}, {}, {}, seconds, {}}};
    return r;
}

// $1,000 paid in March with 10 h, $500 unpaid in May with 5 h, 25 h tracked.
FinanceSnapshot fixture()
{
    return FinanceData::compute({invoice(1000, "paid", "2025-03-10T10:00:00", 36000),
                                 invoice(500, "unpaid", "2025-05-10T10:00:00", 18000)},
                                25 * 3600);
}

// A snapshot with years and no figures, which is enough for the rules in
// yearAndComparisonAreRepaired().
FinanceSnapshot withYears(const QList<int> &years)
{
    FinanceSnapshot snap;
    snap.availableYears = years;
    return snap;
}

// Two strings for each tile, value then caption, so a single comparison covers both the texts and
// their order.
QStringList kpiLine(const FinanceSnapshot &snap)
{
    QStringList out;
    for (const FinanceTexts::Kpi &k : FinanceTexts::kpis(snap))
        out << k.value << k.caption;
    return out;
}

// For each breakdown its headline comes first, then one "label value" string per row. Footnotes
// are left out and checked separately.
QStringList breakdownLine(const FinanceSnapshot &snap)
{
    QStringList out;
    for (const FinanceTexts::Breakdown &b : FinanceTexts::breakdowns(snap)) {
        out << b.primary;
        for (const FinanceTexts::BreakdownRow &row : b.rows)
            out << row.label + QLatin1Char(' ') + row.value;
    }
    return out;
}

} // namespace

class TestFinanceTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs init() and cleanup() around each test function and each data row, so each gets a
    // new clock set to noon on 1 August 2025.
    void init() { m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2025, 8, 1), QTime(12, 0))); }
    void cleanup() { m_clock.reset(); }

    void tilesOfTrackedTimeOnly();
    void tilesOfTheFixture();
    void hoursAndCounts_data();
    void hoursAndCounts();
    void chartHasTwelveMonthsOfStackedBars();
    void axisLabels_data();
    void axisLabels();
    void oddAmountsStayOnTheAxis();
    void yearAndComparisonAreRepaired();

private:
    std::unique_ptr<FakeClock> m_clock;
};

void TestFinanceTexts::tilesOfTrackedTimeOnly()
{
    // With no invoices there is nothing to divide by for the averages; they must read "$0" and not
    // some leftover of a division by zero.
    const FinanceSnapshot snap = FinanceData::compute({}, 3600);
    QCOMPARE(kpiLine(snap), (QStringList{"$0/hr", "per hour tracked", "$0", "across active months", "$0",
                                         "across active years", "$0", "0 invoices"}));
    QCOMPARE(breakdownLine(snap), (QStringList{"$0", "Paid $0", "Outstanding $0", "$0", "Tracked 1.0h", "Invoiced 0.0h"}));
    QVERIFY(FinanceTexts::kpis(snap).at(0).accent);
}

void TestFinanceTexts::tilesOfTheFixture()
{
    const FinanceSnapshot snap = fixture();
    // $1,500 over 25 tracked hours is $60/hr. Over the 15 invoiced hours it is $100/hr, and at
    // that rate the 10 unbilled hours are worth $1,000. The $1,500 is spread over two active
    // months, one active year and two invoices, which gives $750, $1,500 and $750.
    QCOMPARE(kpiLine(snap), (QStringList{"$60/hr", "$100/hr with unbilled time", "$750", "across active months",
                                         "$1,500", "across active years", "$750", "2 invoices"}));
    QCOMPARE(breakdownLine(snap), (QStringList{"$1,500", "Paid $1,000", "Outstanding $500", "$1,000",
                                               "Tracked 25.0h", "Invoiced 15.0h"}));
    QCOMPARE(FinanceTexts::breakdowns(snap).at(1).footnote,
             QStringLiteral("Unbilled tracked time at your effective rate. An estimate, not earned."));
    QVERIFY(FinanceTexts::breakdowns(snap).at(0).footnote.isEmpty());
}

void TestFinanceTexts::hoursAndCounts_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("hours");
    // Below 100 hours there is one decimal, from 100 on none. The form is picked before rounding,
    // so 99.96 hours reads "100.0h" while exactly 100 reads "100h".
    QTest::newRow("zero") << qint64(0) << "0.0h";
    QTest::newRow("99.94") << qint64(99.94 * 3600) << "99.9h";
    QTest::newRow("99.96") << qint64(99.96 * 3600) << "100.0h";
    QTest::newRow("100") << qint64(360000) << "100h";
    QTest::newRow("240.6") << qint64(240.6 * 3600) << "241h";
}

void TestFinanceTexts::hoursAndCounts()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, hours);
    QCOMPARE(FinanceTexts::hours(seconds), hours);
    QCOMPARE(FinanceTexts::invoiceCount(1), QStringLiteral("1 invoice"));
    QCOMPARE(FinanceTexts::invoiceCount(0), QStringLiteral("0 invoices"));
    QCOMPARE(FinanceTexts::compareLabel(2025), QStringLiteral("vs 2024"));
    // A year is not an amount: five digits must appear without a thousands separator.
    QCOMPARE(FinanceTexts::yearLabel(12025), QStringLiteral("12025"));
}

void TestFinanceTexts::chartHasTwelveMonthsOfStackedBars()
{
    const FinanceSnapshot snap = fixture();
    // The months are counted from 0 in this list, so index 2 is March, whereas Segment::month
    // below counts from 1.
    QList<FinanceMonth> months = snap.months(2025);
    months[2].outstanding = 400; // March: paid 1000 with 400 outstanding on top
    const IncomeChartGeometry g =
        IncomeChartLayout::layout(months, std::nullopt, QSizeF(600, 260), 40, 20);
    QCOMPARE(g.monthLabels.size(), 12);
    QCOMPARE(g.monthLabels.constFirst(), QStringLiteral("Jan"));
    QCOMPARE(g.monthLabels.constLast(), QStringLiteral("Dec"));
    QCOMPARE(g.segments.size(), 24);
    // Each month has two segments, paid at the even index and outstanding at the odd one, even
    // when it has no money. Index 4 gives month 4 / 2 + 1 = 3, so March sits at 4 and 5 and May at
    // 8 and 9.
    for (qsizetype i = 0; i < 24; ++i) {
        QCOMPARE(g.segments.at(i).month, int(i / 2 + 1));
        QCOMPARE(g.segments.at(i).paid, i % 2 == 0);
    }
    const auto &paid = g.segments.at(4);
    const auto &outstanding = g.segments.at(5);
    QCOMPARE(paid.rect.bottom(), g.plot.bottom());
    // y grows downwards, so the outstanding bar stands on the paid one when its bottom equals the
    // other's top.
    QCOMPARE(outstanding.rect.bottom(), paid.rect.top());
    QVERIFY(outstanding.rect.height() < paid.rect.height());
    QCOMPARE(paid.rect.width(), g.plot.width() / 12 * IncomeChartLayout::kBarShare);
    QCOMPARE(paid.rect.center().x(), g.monthCentres.at(2));
    // May holds only outstanding money: one pale segment from the base.
    QVERIFY(g.segments.at(8).rect.isEmpty());
    QCOMPARE(g.segments.at(9).rect.bottom(), g.plot.bottom());
    QVERIFY(g.previous.isEmpty());

    const IncomeChartGeometry compared =
        IncomeChartLayout::layout(months, snap.months(2024), QSizeF(600, 260), 40, 20);
    QCOMPARE(compared.previous.size(), 12);
    // The fixture has no invoices in 2024, yet the comparison line still has a point for each
    // month, lying on the base of the plot.
    QCOMPARE(compared.previous.at(0), QPointF(compared.monthCentres.at(0), compared.plot.bottom()));
}

void TestFinanceTexts::axisLabels_data()
{
    QTest::addColumn<double>("max");
    QTest::addColumn<QStringList>("labels");
    // The axis ends at the first step at or above the maximum: 1,400 in steps of 500 ends at
    // 1,500, and 5,200 in steps of 2,000 at 6,000. An empty year gets the same axis as 1,000, so
    // there is always a scale. Thousands carry a decimal below 10k and none from there on.
    QTest::newRow("empty year") << 0.0 << QStringList{"$0", "$250", "$500", "$750", "$1.0k"};
    QTest::newRow("1,000") << 1000.0 << QStringList{"$0", "$250", "$500", "$750", "$1.0k"};
    QTest::newRow("1,400") << 1400.0 << QStringList{"$0", "$500", "$1.0k", "$1.5k"};
    QTest::newRow("5,200") << 5200.0 << QStringList{"$0", "$2.0k", "$4.0k", "$6.0k"};
    QTest::newRow("38,000") << 38000.0 << QStringList{"$0", "$10k", "$20k", "$30k", "$40k"};
    QTest::newRow("90,000") << 90000.0 << QStringList{"$0", "$25k", "$50k", "$75k", "$100k"};
}

void TestFinanceTexts::axisLabels()
{
    QFETCH(double, max);
    QFETCH(QStringList, labels);
    QList<FinanceMonth> months = FinanceSnapshot{}.months(2025);
    months[0].paid = max;
    const IncomeChartGeometry g = IncomeChartLayout::layout(months, std::nullopt, QSizeF(600, 260), 40, 20);
    QStringList shown;
    for (const IncomeChartGeometry::Tick &tick : g.ticks)
        shown << tick.label;
    QCOMPARE(shown, labels);
    QCOMPARE(g.ticks.constFirst().y, g.plot.bottom());
    // The top tick may not lie lower than the tallest bar. The tiny allowance absorbs
    // floating-point error.
    QVERIFY(g.ticks.constLast().y <= g.segments.at(0).rect.top() + 1e-9);
}

void TestFinanceTexts::oddAmountsStayOnTheAxis()
{
    QList<FinanceMonth> months = FinanceSnapshot{}.months(2025);
    // Infinity, NaN, a negative amount and an enormous one, each in its own month, so that one
    // layout has to cope with them together.
    months[0].paid = std::numeric_limits<double>::infinity();
    months[1].paid = std::numeric_limits<double>::quiet_NaN();
    months[2].outstanding = -500;
    months[3].paid = 1e300;
    const IncomeChartGeometry g = IncomeChartLayout::layout(months, std::nullopt, QSizeF(600, 260), 40, 20);
    QVERIFY(g.ticks.size() <= 11);
    // A segment is either empty or inside the plot. A NaN height would not slip through: it
    // doesn't count as empty, and its comparisons are false.
    for (const IncomeChartGeometry::Segment &s : g.segments)
        QVERIFY(s.rect.isEmpty() || (s.rect.top() >= g.plot.top() - 1e-6 && s.rect.bottom() <= g.plot.bottom() + 1e-6));
}

void TestFinanceTexts::yearAndComparisonAreRepaired()
{
    InPlaceLogs logs;
    FinanceTabData data(logs, 2025);
    QCOMPARE(data.selectedYear(), 2025);
    QVERIFY(!data.hasData());

    data.apply(withYears({2025, 2023}));
    // 2023 is not the year right before 2025, so there is nothing to compare with and the switch
    // refuses to go on.
    QVERIFY(!data.hasPrevYear());
    data.setCompare(true);
    QVERIFY(!data.compare());

    QSignalSpy changed(&data, &FinanceTabData::changed);
    data.apply(withYears({2025, 2024}));
    QVERIFY(data.hasPrevYear());
    data.setCompare(true);
    QVERIFY(data.compare());
    data.setSelectedYear(2024); // 2023 is gone: the comparison goes off
    QCOMPARE(data.selectedYear(), 2024);
    QVERIFY(!data.compare());
    // One signal each for the new years, the switch and the change of year. The last alters both
    // year and comparison but is announced once.
    QCOMPARE(changed.size(), 3);

    data.apply(withYears({2025, 2024}));
    QCOMPARE(changed.size(), 3); // the echo changes nothing

    // The last invoice of the chosen year removed: the newest year, nothing to compare.
    data.apply(withYears({2026, 2025, 2023}));
    // 2023 has to be among the offered years before it can be chosen, hence the apply() just
    // before. The next one takes it away again.
    data.setSelectedYear(2023);
    data.apply(withYears({2026, 2025}));
    QCOMPARE(data.selectedYear(), 2026);
    data.setCompare(true);
    // The chosen year survives, but 2025 is gone, so only the comparison is switched off.
    data.apply(withYears({2026}));
    QCOMPARE(data.selectedYear(), 2026);
    QVERIFY(!data.compare());
    data.setSelectedYear(1999); // not offered
    QCOMPARE(data.selectedYear(), 2026);
}

QTEST_MAIN(TestFinanceTexts)
#include "tst_finance_texts.moc"
