#include "data/DurationText.h"

#include <QTest>
#include <limits>

class TestDurationText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatHM_data();
    void formatHM();
};

void TestDurationText::formatHM_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0h 00m";
    QTest::newRow("under a minute") << qint64(59) << "0h 00m";
    QTest::newRow("leftover seconds dropped") << qint64(7530) << "2h 05m";
    QTest::newRow("just under an hour") << qint64(3599) << "0h 59m";
    QTest::newRow("hours uncapped") << qint64(360000) << "100h 00m";
    QTest::newRow("negative truncates toward zero") << qint64(-90) << "0h -1m";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "2562047788015215h 30m";
}

void TestDurationText::formatHM()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(::formatHM(seconds), text);
}

QTEST_MAIN(TestDurationText)
#include "tst_duration_text.moc"
