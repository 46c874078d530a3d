/*
 * Checks the wording of the tracking texts and of abbreviated relative times against tables of
 * input and expected text. Qt Test pairs each test with the _data function of the same name and
 * runs it once per row. Times are measured from a fixed instant that is passed in, so no result
 * depends on the clock.
 */
#include "engine/RelativeTime.h"
#include "settings/TrackingTexts.h"

#include <QTest>

class TestTrackingTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void humanInterval_data();
    void humanInterval();
    void relativeTime_data();
    void relativeTime();
    void detailLine_data();
    void detailLine();
    void primingResult_data();
    void primingResult();
};

// Only whole multiples of 60 are worded as hours, with a singular for 60; 75 and 90 stay in
// minutes.
void TestTrackingTexts::humanInterval_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("5") << 5 << "5 min";
    QTest::newRow("55") << 55 << "55 min";
    QTest::newRow("60") << 60 << "1 hour";
    QTest::newRow("75") << 75 << "75 min";
    QTest::newRow("90") << 90 << "90 min";
    QTest::newRow("120") << 120 << "2 hours";
    QTest::newRow("180") << 180 << "3 hours";
}

void TestTrackingTexts::humanInterval()
{
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(TrackingTexts::humanInterval(minutes), text);
}

void TestTrackingTexts::relativeTime_data()
{
    QTest::addColumn<qint64>("offsetSeconds");
    QTest::addColumn<QString>("text");
    // A difference of zero is worded as future, not past.
    QTest::newRow("now") << qint64(0) << "in 0 sec.";
    QTest::newRow("past seconds") << qint64(-42) << "42 sec. ago";
    // Units are cut off, not rounded: 359 seconds is 5 minutes and 59 seconds, and gives 5 min.
    QTest::newRow("past minutes") << qint64(-5 * 60 - 59) << "5 min. ago";
    QTest::newRow("future hours") << qint64(2 * 3600 + 120) << "in 2 hr.";
    QTest::newRow("one day") << qint64(-86400) << "1 day ago";
    QTest::newRow("days") << qint64(-3 * 86400) << "3 days ago";
    // 15 days make two full weeks and one day, so the day is dropped.
    QTest::newRow("weeks") << qint64(-15 * 86400) << "2 wk. ago";
}

void TestTrackingTexts::relativeTime()
{
    QFETCH(qint64, offsetSeconds);
    QFETCH(QString, text);
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000);
    QCOMPARE(RelativeTime::abbreviated(now.addSecs(offsetSeconds), now), text);
}

void TestTrackingTexts::detailLine_data()
{
    // Has to be the same instant that detailLine() passes in, because the rows hold absolute
    // times: 300 seconds before it reads as 5 min.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000);
    QTest::addColumn<CoreStatusState>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("never ran") << CoreStatusState::neverRan() << "No heartbeat file on disk yet.";
    QTest::newRow("stale") << CoreStatusState::notRunning(now.addSecs(-300)) << "Last heartbeat 5 min. ago";
    QTest::newRow("watching") << CoreStatusState::watching() << "Auto detection is on. No creative app in focus.";
    // Without a start time there is nothing to count from, so the text only says that a session is
    // running.
    QTest::newRow("tracking, no start") << CoreStatusState::tracking("Final Cut Pro", "P", std::nullopt, false, false)
                                        << "Session in progress";
    QTest::newRow("tracking") << CoreStatusState::tracking("Final Cut Pro", "P", now.addSecs(-7200), false, false)
                              << "Session started 2 hr. ago";
}

void TestTrackingTexts::detailLine()
{
    QFETCH(CoreStatusState, state);
    QFETCH(QString, text);
    QCOMPARE(TrackingTexts::detailLine(state, QDateTime::fromSecsSinceEpoch(1'750'000'000)), text);
}

void TestTrackingTexts::primingResult_data()
{
    using R = AutomationPrimer::Result;
    QTest::addColumn<QList<R>>("results");
    QTest::addColumn<QString>("text");
    QTest::newRow("none open") << QList<R>{}
                               << "No supported apps are open. Open Logic, Final Cut, Photoshop, Illustrator, or "
                                  "InDesign, then try again.";
    // Allowed apps come first even though the refused one leads the input.
    QTest::newRow("mixed") << QList<R>{{"Final Cut Pro", "com.apple.finalcut", false},
                                       {"Photoshop", "com.adobe.photoshop", true}}
                           << "Allowed: Photoshop \u00B7 Not allowed: Final Cut Pro";
    // Only the display names appear, in input order; the identifiers "a" and "b" do not. With
    // nothing refused, the second half and its separator are left out.
    QTest::newRow("allowed only") << QList<R>{{"Photoshop", "a", true}, {"InDesign", "b", true}}
                                  << "Allowed: Photoshop, InDesign";
    QTest::newRow("refused only") << QList<R>{{"Logic Pro", "a", false}} << "Not allowed: Logic Pro";
}

void TestTrackingTexts::primingResult()
{
    QFETCH(QList<AutomationPrimer::Result>, results);
    QFETCH(QString, text);
    QCOMPARE(TrackingTexts::primingResult(results), text);
}

// These functions need neither widgets nor an event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestTrackingTexts)
#include "tst_tracking_texts.moc"
