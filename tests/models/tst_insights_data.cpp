/*
 * Checks how InsightsData turns the session log on disk into a snapshot, and when it signals. Each
 * test sets up its environment and a clock at kNow, writes sessions.json, and then builds
 * InPlaceLogs and the InsightsData on top of it. Figures are read from snapshot() after a refresh
 * or a scope change.
 */
#include "models/InsightsData.h"
#include "support/InPlaceLogs.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

// Wednesday 2025-03-12, noon local.
static const QDateTime kNow = QDateTime(QDate(2025, 3, 12), QTime(12, 0));

class TestInsightsData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsTheLogAndSignalsOnlyRealChanges();
    void scopeRefreshesAtOnce();
    void brokenLogReadsAsEmpty();
};

namespace {
QByteArray log(const QList<QDateTime> &starts)
{
    QByteArray rows;
    for (const QDateTime &start : starts) {
        // The comma goes before each row but the first, so an empty list still gives a valid empty
        // array.
        if (!rows.isEmpty())
            rows += ',';
        rows += QStringLiteral(R"({"project": "Reel", "app": "DaVinci Resolve", "duration": 3600, "started": %1})")
                    .arg(start.toSecsSinceEpoch())
                    .toUtf8();
    }
    return "{\"sessions\": [" + rows + "], \"completed_projects\": []}";
}
}

void TestInsightsData::readsTheLogAndSignalsOnlyRealChanges()
{
    TestEnvironment env;
    FakeClock clock(kNow);
    env.writeDataFile("sessions.json", log({kNow.addDays(-2)}));
    InPlaceLogs logs;
    InsightsData data(logs);
    QCOMPARE(data.scope(), InsightsScope::days90);
    QSignalSpy changed(&data, &InsightsData::changed);
    data.refresh();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(data.snapshot().sessionCount, 1);
    QCOMPARE(data.snapshot().perNLEHourly.first().nle, QStringLiteral("DaVinci Resolve"));

    data.refresh(); // the echo of our own refresh: same figures, no signal
    QCOMPARE(changed.size(), 1);

    // Sessions on March 10 and 11 with none on the 12th: a day without work so far today doesn't
    // break the streak of 2.
    env.writeDataFile("sessions.json", log({kNow.addDays(-2), kNow.addDays(-1)}));
    data.refresh();
    QCOMPARE(changed.size(), 2);
    QCOMPARE(data.snapshot().sessionCount, 2);
    QCOMPARE(data.snapshot().currentStreak, 2);
}

void TestInsightsData::scopeRefreshesAtOnce()
{
    TestEnvironment env;
    FakeClock clock(kNow);
    // The second session is 200 days old, outside the starting scope of 90 days, so it counts only
    // once the scope is all.
    env.writeDataFile("sessions.json", log({kNow.addDays(-2), kNow.addDays(-200)}));
    InPlaceLogs logs;
    InsightsData data(logs);
    data.refresh();
    QCOMPARE(data.snapshot().sessionCount, 1);
    QSignalSpy scope(&data, &InsightsData::scopeChanged);
    data.setScope(InsightsScope::all);
    QCOMPARE(scope.size(), 1);
    QCOMPARE(data.snapshot().sessionCount, 2);
    // Setting the scope it already has must not signal again.
    data.setScope(InsightsScope::all);
    QCOMPARE(scope.size(), 1);
}

void TestInsightsData::brokenLogReadsAsEmpty()
{
    TestEnvironment env;
    FakeClock clock(kNow);
    // One key of the wrong type anywhere: the whole log counts as empty.
    env.writeDataFile("sessions.json", R"({"sessions": [{"started": 1741600000, "duration": "1h"}]})");
    InPlaceLogs logs;
    InsightsData data(logs);
    data.setScope(InsightsScope::all);
    data.refresh();
    // Built from no rows with the same scope and time, so a trace of the bad row would show as a
    // difference.
    QCOMPARE(data.snapshot(), InsightsSnapshot{InsightsAnalytics::build({}, InsightsScope::all, kNow)});
}

QTEST_MAIN(TestInsightsData)
#include "tst_insights_data.moc"
