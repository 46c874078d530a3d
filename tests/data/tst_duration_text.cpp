/*
 * Checks that formatHM turns seconds into hours and two-digit minutes, dropping leftover seconds.
 */
#include "data/DurationText.h"

#include <QTest>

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
    QTest::newRow("leftover seconds dropped") << qint64(59) << "0h 00m";
    QTest::newRow("3725") << qint64(3725) << "1h 02m";
    QTest::newRow("7530") << qint64(7530) << "2h 05m";
    QTest::newRow("hundred hours") << qint64(360000) << "100h 00m";
    QTest::newRow("negative cuts toward zero") << qint64(-90) << "0h -1m";
    // 10,800,000,000 seconds, past the 2,147,483,647 a 32-bit int holds.
    QTest::newRow("beyond int") << qint64(3600) * 3'000'000 << "3000000h 00m";
}

void TestDurationText::formatHM()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    // The leading :: is needed because the test slot of the same name hides the global function.
    QCOMPARE(::formatHM(seconds), text);
}

QTEST_GUILESS_MAIN(TestDurationText)
#include "tst_duration_text.moc"
