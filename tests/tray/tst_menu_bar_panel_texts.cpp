/*
 * Checks the functions that turn tracking state into the panel's wording and row choices, without
 * creating any widget. Times are passed in as arguments, so a fixed "now" makes the results
 * repeatable. The two time texts run from data tables, where Qt Test calls the _data slot first
 * and then the test once per row, while the others compare directly.
 */
#include "tray/MenuBarPanelTexts.h"

#include <QTest>

using OptionalText = std::optional<QString>;
using PauseRow = MenuBarPanelModel::PauseRow;

class TestMenuBarPanelTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void autoResumeCaption_data();
    void autoResumeCaption();
    void elapsedClock_data();
    void elapsedClock();
    void suffixAndPauseRow();
    void showLightroom();
    void projectLine();

private:
    // Starts and ends are offsets from this one instant, so no result depends on the system clock.
    const QDateTime m_now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
};

// Minutes are rounded down: 90 s gives 1 and 150 s gives 2. Anything under 60 s, including a time
// already past, reads "any moment", so "~0 min" never appears in these cases.
void TestMenuBarPanelTexts::autoResumeCaption_data()
{
    QTest::addColumn<qint64>("msLeft");
    QTest::addColumn<QString>("caption");
    QTest::newRow("30 s") << 30'000LL << QStringLiteral("Auto-resumes any moment");
    QTest::newRow("59.9 s") << 59'900LL << QStringLiteral("Auto-resumes any moment");
    QTest::newRow("60 s") << 60'000LL << QStringLiteral("Auto-resumes in ~1 min");
    QTest::newRow("90 s") << 90'000LL << QStringLiteral("Auto-resumes in ~1 min");
    QTest::newRow("150 s") << 150'000LL << QStringLiteral("Auto-resumes in ~2 min");
    QTest::newRow("10 min") << 600'000LL << QStringLiteral("Auto-resumes in ~10 min");
    QTest::newRow("already past") << -90'000LL << QStringLiteral("Auto-resumes any moment");
}

void TestMenuBarPanelTexts::autoResumeCaption()
{
    QFETCH(qint64, msLeft);
    QFETCH(QString, caption);
    QCOMPARE(MenuBarPanelTexts::autoResumeCaption(m_now.addMSecs(msLeft), m_now), caption);
}

void TestMenuBarPanelTexts::elapsedClock_data()
{
    QTest::addColumn<qint64>("msAgo"); // -1: no start
    QTest::addColumn<QString>("text");
    QTest::newRow("no start") << -1LL << QStringLiteral("0:00");
    QTest::newRow("0") << 0LL << QStringLiteral("0:00");
    QTest::newRow("59.9") << 59'900LL << QStringLiteral("0:59");
    QTest::newRow("61") << 61'000LL << QStringLiteral("1:01");
    // 3599 s is the last value without an hours part. From 3600 s on, minutes are padded to two
    // digits: 36061 s is 10 h and 61 s, hence 10:01:01.
    QTest::newRow("3599") << 3'599'000LL << QStringLiteral("59:59");
    QTest::newRow("3600") << 3'600'000LL << QStringLiteral("1:00:00");
    QTest::newRow("36061") << 36'061'000LL << QStringLiteral("10:01:01");
    // The negative value is subtracted, which puts the start 5000 s after now. The clock must stay
    // at zero and not count backwards.
    QTest::newRow("future start") << -5'000'000LL << QStringLiteral("0:00");
}

void TestMenuBarPanelTexts::elapsedClock()
{
    QFETCH(qint64, msAgo);
    QFETCH(QString, text);
    const std::optional<QDateTime> started =
        msAgo == -1 ? std::nullopt : std::optional(m_now.addMSecs(-msAgo));
    QCOMPARE(MenuBarPanelTexts::elapsedClock(started, m_now), text);
}

void TestMenuBarPanelTexts::suffixAndPauseRow()
{
    // The flags are ranked: the first wins over the second and the second over the third. With
    // none set the suffix is empty.
    QCOMPARE(MenuBarPanelTexts::trackingSuffix(true, true, true), QStringLiteral(" · on a break"));
    QCOMPARE(MenuBarPanelTexts::trackingSuffix(false, true, true), QStringLiteral(" · idle"));
    QCOMPARE(MenuBarPanelTexts::trackingSuffix(false, false, true), QStringLiteral(" · paused"));
    QCOMPARE(MenuBarPanelTexts::trackingSuffix(false, false, false), QString());

    // The first flag decides alone. Without it the second is required, and the third then picks
    // Resume over Pause. The last case shows that the third flag by itself offers no row.
    QCOMPARE(MenuBarPanelTexts::pauseRow(true, false, false), PauseRow::BackToWork);
    QCOMPARE(MenuBarPanelTexts::pauseRow(true, true, false), PauseRow::BackToWork);
    QCOMPARE(MenuBarPanelTexts::pauseRow(false, true, true), PauseRow::Resume);
    QCOMPARE(MenuBarPanelTexts::pauseRow(false, true, false), PauseRow::Pause);
    QCOMPARE(MenuBarPanelTexts::pauseRow(false, false, true), PauseRow::None);
}

void TestMenuBarPanelTexts::showLightroom()
{
    const QStringList albums{QStringLiteral("Wedding")};
    int listed = 0;
    // Wraps a list of ids in a callable that counts its calls. The ids are copied into it, while
    // the counter is shared by reference across the whole test.
    auto running = [&listed](QStringList ids) {
        return [&listed, ids] {
            ++listed;
            return ids;
        };
    };
    const QStringList others{QStringLiteral("firefox"), QString(), QStringLiteral("resolve")};
    // With no albums the answer is no, even though both the tracked name and the running id would
    // match.
    QVERIFY(!MenuBarPanelTexts::showLightroom({}, QStringLiteral("Adobe Lightroom"), running({QStringLiteral("lightroom")})));
    QVERIFY(MenuBarPanelTexts::showLightroom(albums, QStringLiteral("Adobe LIGHTROOM Classic"), running(others)));
    QCOMPARE(listed, 0); // neither an empty list nor a tracked Lightroom needs the process walk
    // The match ignores case and accepts a longer id around the word. The empty id in "others"
    // must not count as a match.
    QVERIFY(MenuBarPanelTexts::showLightroom(albums, QStringLiteral("DaVinci Resolve"),
                                             running(others + QStringList{QStringLiteral("com.adobe.LightroomCC")})));
    QVERIFY(!MenuBarPanelTexts::showLightroom(albums, QStringLiteral("DaVinci Resolve"), running(others)));
    QVERIFY(!MenuBarPanelTexts::showLightroom(albums, std::nullopt, running(others)));
    // Each of the last three calls had to ask for the running ids, and asked just once.
    QCOMPARE(listed, 3);
}

void TestMenuBarPanelTexts::projectLine()
{
    // No value, an empty one and the exact word "Unknown" all mean that nothing is detected yet.
    // The comparison is case-sensitive, so a project really called "unknown" keeps its name.
    QCOMPARE(MenuBarPanelTexts::projectLine(std::nullopt), QStringLiteral("Detecting project…"));
    QCOMPARE(MenuBarPanelTexts::projectLine(QString()), QStringLiteral("Detecting project…"));
    QCOMPARE(MenuBarPanelTexts::projectLine(QStringLiteral("Unknown")), QStringLiteral("Detecting project…"));
    QCOMPARE(MenuBarPanelTexts::projectLine(QStringLiteral("unknown")), QStringLiteral("unknown"));
}

// A core application is enough here, so these tests run without a display.
QTEST_GUILESS_MAIN(TestMenuBarPanelTexts)
#include "tst_menu_bar_panel_texts.moc"
