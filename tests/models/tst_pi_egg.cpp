/*
 * Pins down when the egg switches on, how its feed count moves and what mime data passes for a
 * slice. A period and its seconds go in through update, which decides whether the egg is active
 * and whether changed is emitted. Drops go in through acceptDrop, which moves the count and tells
 * whether a drop earned the reward. Each test builds its own controller, so no count carries over.
 */
#include "models/PiEggController.h"
#include "models/PiSliceDrop.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPiEgg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void update_data();
    void update();
    void leavingResetsTheCount();
    void threeSlices();
    void anyTextIsASlice();
};

void TestPiEgg::update_data()
{
    QTest::addColumn<Period>("period");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<bool>("active");
    // The active range is 11,640 to 11,699 seconds, both ends included. The week row lies inside
    // it, so only the period can turn that one down.
    QTest::newRow("today 11,639") << Period::today << qint64(11639) << false;
    QTest::newRow("today 11,640") << Period::today << qint64(11640) << true;
    QTest::newRow("today 11,699") << Period::today << qint64(11699) << true;
    QTest::newRow("today 11,700") << Period::today << qint64(11700) << false;
    QTest::newRow("week 11,650") << Period::week << qint64(11650) << false;
}

void TestPiEgg::update()
{
    QFETCH(Period, period);
    QFETCH(qint64, seconds);
    QFETCH(bool, active);
    PiEggController egg;
    QSignalSpy changed(&egg, &PiEggController::changed);
    egg.update(period, seconds);
    QCOMPARE(egg.isActive(), active);
    QCOMPARE(changed.count(), active ? 1 : 0); // nothing to publish for the value it held
}

void TestPiEgg::leavingResetsTheCount()
{
    PiEggController egg;
    egg.update(Period::today, 11650);
    egg.acceptDrop();
    egg.acceptDrop();
    egg.update(Period::today, 11660); // still in range: the count stays
    QCOMPARE(egg.feedCount(), 2);
    egg.update(Period::today, 11700);
    QCOMPARE(egg.feedCount(), 0);
    egg.update(Period::today, 11650);
    QCOMPARE(egg.feedLabel(), u"Feed me."_s);
}

void TestPiEgg::threeSlices()
{
    PiEggController egg;
    // The label is taken once before the first drop, so five labels stand against four rewards.
    // The third drop returns true and puts the label back to its start; the fourth opens a new
    // round.
    QStringList labels{egg.feedLabel()};
    QList<bool> rewards;
    for (int i = 0; i < 4; ++i) {
        rewards << egg.acceptDrop();
        labels << egg.feedLabel();
    }
    QCOMPARE(rewards, (QList<bool>{false, false, true, false}));
    QCOMPARE(labels, (QStringList{u"Feed me."_s, u"…more."_s, u"mmm. I think I'll have another."_s, u"Feed me."_s,
                                  u"…more."_s}));
}

void TestPiEgg::anyTextIsASlice()
{
    std::unique_ptr<QMimeData> own(PiSliceDrop().toMimeData());
    QCOMPARE(own->text(), u"slice"_s);
    QMimeData other;
    other.setText(u"pasta"_s);
    QCOMPARE(PiSliceDrop::fromMimeData(&other)->token, u"pasta"_s);
    QMimeData image;
    image.setData(u"image/png"_s, "x");
    // With no text in the mime data the result is empty, so nothing is dereferenced here.
    QVERIFY(!PiSliceDrop::fromMimeData(&image));
}

QTEST_MAIN(TestPiEgg)
#include "tst_pi_egg.moc"
