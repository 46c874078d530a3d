#include "kit/ClockTime.h"

#include <QTest>

// Times of day read to the minute in every locale's own short form.
class TestClockTime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void toTheMinute_data();
    void toTheMinute();
};

void TestClockTime::toTheMinute_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("C carries seconds") << QLocale::c() << QStringLiteral("14:51");
    QTest::newRow("POSIX name") << QLocale(QStringLiteral("POSIX")) << QStringLiteral("14:51");
    QTest::newRow("US twelve-hour") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("2:51\u202FPM");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("14:51");
}

void TestClockTime::toTheMinute()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QString text = ClockTime::text(QTime(14, 51, 5), locale);
    // Locale data differ in the space before AM/PM; the figures are what matters.
    text.replace(QLatin1Char(' '), QChar(0x202F));
    QCOMPARE(text, shown);
    QVERIFY(!ClockTime::format(locale).contains(QLatin1Char('s')));
}

QTEST_MAIN(TestClockTime)
#include "tst_clock_time.moc"
