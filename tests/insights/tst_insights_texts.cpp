/*
 * Checks the strings of the insights tab by calling InsightsTexts directly with plain numbers,
 * with no widget, clock or file involved. The cases are picked where the wording changes: none,
 * one and many, a missing value, an index out of range and a tie.
 */
#include "insights/InsightsTexts.h"

#include <QTest>

class TestInsightsTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void subtitle_data();
    void subtitle();
    void manualNote_data();
    void manualNote();
    void tiles();
    void hoverAndStrip();
};

// Only exactly one session takes the singular, and 1200 is written without a thousands separator.
void TestInsightsTexts::subtitle_data()
{
    QTest::addColumn<qint64>("sessions");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << qint64(0) << "How you actually work, drawn from 0 auto-tracked sessions in the selected window.";
    QTest::newRow("one") << qint64(1) << "How you actually work, drawn from 1 auto-tracked session in the selected window.";
    QTest::newRow("many") << qint64(1200) << "How you actually work, drawn from 1200 auto-tracked sessions in the selected window.";
}

void TestInsightsTexts::subtitle()
{
    QFETCH(qint64, sessions);
    QFETCH(QString, text);
    QCOMPARE(InsightsTexts::subtitle(sessions), text);
}

void TestInsightsTexts::manualNote_data()
{
    QTest::addColumn<qint64>("entries");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Shared by both rows with entries, which differ only in count, plural and duration: 1800 s
    // reads "30m", 5400 s reads "1.5h". Without entries there is no note at all.
    const QString tail = QStringLiteral(
        " excluded from the heatmap, their timestamps reflect when they were created, not when the work happened.");
    QTest::newRow("none") << qint64(0) << qint64(0) << QString();
    QTest::newRow("one") << qint64(1) << qint64(1800) << "1 manual entry (30m)" + tail;
    QTest::newRow("two") << qint64(2) << qint64(5400) << "2 manual entries (1.5h)" + tail;
}

void TestInsightsTexts::manualNote()
{
    QFETCH(qint64, entries);
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(InsightsTexts::manualNote(entries, seconds), text);
}

void TestInsightsTexts::tiles()
{
    QCOMPARE(InsightsTexts::peakValue(std::nullopt), QStringLiteral("—"));
    QCOMPARE(InsightsTexts::peakValue(21), QStringLiteral("9pm"));
    QCOMPARE(InsightsTexts::peakSub(std::nullopt), QString());
    // Weekdays count from 0 for Sunday.
    QCOMPARE(InsightsTexts::peakSub(0), QStringLiteral("Sunday"));
    const QStringList streaks{InsightsTexts::streakValue(0), InsightsTexts::streakValue(1), InsightsTexts::streakValue(5)};
    QCOMPARE(streaks, (QStringList{"0 days", "1 day", "5 days"}));
    QCOMPARE(InsightsTexts::streakSub(0), QStringLiteral("No active streak"));
    QCOMPARE(InsightsTexts::streakSub(3), QStringLiteral("Currently on 3"));
    QCOMPARE(InsightsTexts::averageSession(0, 0), QStringLiteral("—"));
    // 7201 s over 2 sessions is just above 3600 s each, shown as "1h". Zero sessions give a dash,
    // not a division by zero.
    QCOMPARE(InsightsTexts::averageSession(7201, 2), QStringLiteral("1h"));
    QCOMPARE(InsightsTexts::weekdayShort(9), QStringLiteral("Sat")); // clamped
    // Unlike days and sessions, this count has no singular form.
    QCOMPARE(InsightsTexts::appsCount(1), QStringLiteral("1 apps"));
}

void TestInsightsTexts::hoverAndStrip()
{
    // A zero is written "0h", without the decimal other values get.
    QCOMPARE(InsightsTexts::hoverLabel(0, 23, 0), QStringLiteral("Sunday 11pm · 0h"));
    QCOMPARE(InsightsTexts::hoverLabel(1, 9, 1.5), QStringLiteral("Monday 9am · 1.5h"));
    HourValues hours{};
    hours[9] = 2.25;
    hours[21] = 2.25; // equal peaks: the earlier hour
    // Both peaks count towards the total: 2.25 + 2.25 = 4.5.
    QCOMPARE(InsightsTexts::stripCaption(hours), QStringLiteral("Peak 9am · 4.5h total"));
}

QTEST_MAIN(TestInsightsTexts)
#include "tst_insights_texts.moc"
