/*
 * Checks the wrapping arithmetic of flowLayout() on bare sizes, then that FlowRow places real
 * widgets by the same numbers. Both use a gap of 14 between neighbours and 5 between rows.
 */
#include "kit/FlowRow.h"

#include <QTest>
#include <QWidget>

class TestFlowRow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void placesWidgets();
};

using Sizes = QList<QSize>;
using Points = QList<QPoint>;
// Lets the optional width travel through addColumn() and QFETCH, so it has to stand before their
// first use.
Q_DECLARE_METATYPE(std::optional<int>)

void TestFlowRow::layout_data()
{
    QTest::addColumn<Sizes>("sizes");
    QTest::addColumn<std::optional<int>>("width");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Points>("origins");
    const Sizes three{{50, 10}, {60, 10}, {70, 10}};
    // The second child starts at 50 + 14 = 64 and ends at 124. The third would end at 124 + 14 +
    // 70 = 208, past 130, so it drops to y = 10 + 5 = 15.
    QTest::newRow("wraps the third") << three << std::optional<int>(130) << QSize(130, 25)
                                     << Points{{0, 0}, {64, 0}, {0, 15}};
    // With no width given, the gap after the last child counts: 50 + 14 + 60 + 14 = 138.
    QTest::newRow("open width: one row, trailing spacing") << Sizes{{50, 10}, {60, 10}} << std::optional<int>()
                                                           << QSize(138, 10) << Points{{0, 0}, {64, 0}};
    QTest::newRow("no children, open") << Sizes{} << std::optional<int>() << QSize(0, 0) << Points{};
    QTest::newRow("no children, 130") << Sizes{} << std::optional<int>(130) << QSize(130, 0) << Points{};
    QTest::newRow("too wide child stays alone") << Sizes{{200, 10}, {20, 12}} << std::optional<int>(130)
                                                << QSize(130, 27) << Points{{0, 0}, {0, 15}};
    // The next row starts below the tallest child, at 9 + 5 = 14, and 3 more make 17.
    QTest::newRow("row height is the tallest") << Sizes{{20, 4}, {20, 9}, {200, 3}} << std::optional<int>(100)
                                               << QSize(100, 17) << Points{{0, 0}, {34, 0}, {0, 14}};
}

void TestFlowRow::layout()
{
    QFETCH(Sizes, sizes);
    QFETCH(std::optional<int>, width);
    QFETCH(QSize, size);
    QFETCH(Points, origins);
    const FlowPlacement placed = flowLayout(sizes, 14, 5, width);
    QCOMPARE(placed.size, size);
    QCOMPARE(placed.origins, origins);
}

void TestFlowRow::placesWidgets()
{
    QWidget host;
    auto *row = new FlowRow(14, 5, &host);
    for (const int w : {50, 60, 70}) {
        auto *child = new QWidget;
        child->setFixedSize(w, 10);
        row->addWidget(child);
    }
    QCOMPARE(row->heightForWidth(130), 25);
    // The origin of the rectangle is added to each position: (0, 15) becomes (10, 35) and (64, 0)
    // becomes (74, 20).
    row->setGeometry(QRect(10, 20, 130, 25));
    QCOMPARE(row->itemAt(2)->widget()->geometry(), QRect(10, 35, 70, 10));
    QCOMPARE(row->itemAt(1)->widget()->geometry(), QRect(74, 20, 60, 10));
    row->clear();
    QCOMPARE(row->count(), 0);
    QCOMPARE(row->heightForWidth(130), 0);
}

QTEST_MAIN(TestFlowRow)
#include "tst_flow_row.moc"
