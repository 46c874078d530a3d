/*
 * Runs the insights tab as a real widget over a session log written for each test, with the clock
 * held at a fixed noon. InsightsData reads the log for the chosen scope, and InsightsView turns
 * the result into texts, a heatmap and strips for the applications. The tests compare those texts,
 * move the pointer over the heatmap and click the scope picker. The scaling of cells and bars is
 * checked apart, through static functions that need no view.
 */
#include "insights/AppHourStrip.h"
#include "support/InPlaceLogs.h"
#include "data/DataChangeBus.h"
#include "support/TestAppearance.h"
#include "insights/InsightsView.h"
#include "kit/SegmentedPicker.h"
#include "models/InsightsData.h"
#include "shell/MainWindow.h"
#include "shell/Sidebar.h"
#include "style/AppAppearance.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"
#include "support-ui/Screenshots.h"

#include <QAbstractButton>
#include <QTest>

// Wednesday 2025-03-12, noon local.
static const QDateTime kNow = QDateTime(QDate(2025, 3, 12), QTime(12, 0));

namespace {

// The start is written twice, as seconds since the epoch and as a local date. The manual flag is
// added only when set, so ordinary rows lack the key altogether.
QByteArray row(const QDateTime &start, qint64 seconds, const QString &app, bool manual = false)
{
    return QStringLiteral(R"({"project": "Reel", "app": "%1", "duration": %2, "started": %3, "date": "%4"%5})")
        .arg(app)
        .arg(seconds)
        .arg(start.toSecsSinceEpoch())
        .arg(start.date().toString(Qt::ISODate))
        .arg(manual ? QStringLiteral(R"(, "manual": true)") : QString())
        .toUtf8();
}

QByteArray log(const QList<QByteArray> &rows)
{
    return "{\"sessions\": [" + rows.join(',') + "]}";
}

// A season of evening-heavy editing over four applications, and a few manual rows.
QByteArray realisticLog()
{
    const QStringList apps{"Premiere Pro", "DaVinci Resolve", "After Effects", "Photoshop"};
    QList<QByteArray> rows;
    for (int day = 1; day <= 120; ++day) {
        const QDate date = kNow.date().addDays(-day);
        // dayOfWeek() gives 7 for Sunday. Only Sundays whose day number divides by 3 are kept, so
        // that column of the heatmap stays thin.
        if (date.dayOfWeek() == 7 && day % 3)
            continue;
        // One to four sessions a day, starting between 9:00 and 22:59 and lasting from 1200 to
        // 10199 seconds. The figures come from day and k alone, so the pictures don't vary by
        // chance.
        for (int k = 0; k < 1 + (day * 7) % 4; ++k) {
            const int hour = (9 + (day * 5 + k * 7) % 14);
            const QDateTime start(date, QTime(hour, (day * 13 + k * 17) % 60));
            rows.append(row(start, 1200 + (day * 977 + k * 331) % 9000, apps.at((day + k * 3) % apps.size())));
        }
    }
    rows.append(row(kNow.addDays(-3), 1800, "manual", true));
    rows.append(row(kNow.addDays(-9), 3600, "manual", true));
    return log(rows);
}

} // namespace

class TestInsightsView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyLogShowsTheEmptyFigures();
    void manualEntriesAreNoted();
    void hoverReadOutFollowsRefreshesAndClearsOnLeave();
    void pickerStartsOnNinetyDaysAndRefreshesAtOnce();
    void cellAndBarScaling();
    void screenshots();
};

void TestInsightsView::emptyLogShowsTheEmptyFigures()
{
    TestEnvironment env;
    FakeClock clock(kNow);
    InPlaceLogs logs;
    InsightsData data(logs);
    DataChangeBus changes;
    InsightsView view(data, changes);
    view.show();
    QCOMPARE(view.subtitle(), "How you actually work, drawn from 0 auto-tracked sessions in the selected window.");
    QCOMPARE(view.manualNote(), QString());
    QCOMPARE(view.tagline(), "Not enough sessions in this window to see a pattern yet.");
    // With an empty log the peak hour is a dash with nothing beneath it, while the counts are real
    // zeros.
    QCOMPARE(view.heroTexts(), (QStringList{"—", "", "0 days", "No active streak", "0", "Sessions after 11pm"}));
    QCOMPARE(view.statValues(), (QStringList{"0", "0", "—", "0h"}));
    QCOMPARE(view.appsCount(), "0 apps");
    QCOMPARE(view.appsEmptyText(), "No app data in this window.");
    QVERIFY(view.strips().isEmpty());
}

void TestInsightsView::manualEntriesAreNoted()
{
    TestEnvironment env;
    FakeClock clock(kNow);
    env.writeDataFile("sessions.json", log({row(kNow.addDays(-1), 1800, "manual", true)}));
    InPlaceLogs logs;
    InsightsData data(logs);
    DataChangeBus changes;
    InsightsView view(data, changes);
    view.show();
    QCOMPARE(view.manualNote(), "1 manual entry (30m) excluded from the heatmap, their timestamps reflect when they "
                                "were created, not when the work happened.");
    // Yesterday's entry alone makes a running streak of one day: a manual entry counts here
    // although the heatmap excludes it, and a day without work so far doesn't break the streak.
    QCOMPARE(view.heroTexts().mid(2, 2), (QStringList{"1 day", "Currently on 1"}));
    QCOMPARE(view.statValues().first(), "1");
}

void TestInsightsView::hoverReadOutFollowsRefreshesAndClearsOnLeave()
{
    TestEnvironment env;
    FakeClock clock(kNow);
    InPlaceLogs logs;
    InsightsData data(logs);
    DataChangeBus changes;
    InsightsView view(data, changes);
    view.resize(MainWindow::kDefaultWidth, MainWindow::kDefaultHeight);
    view.show();
    // The pointer can only be placed on a cell once the window is exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    HeatmapWidget *grid = view.heatmap();
    // Cells are named by weekday and hour with Sunday as 0, so {0, 23} is Sunday 11pm.
    const QPoint sunday23 = grid->cellRect({0, 23}).center().toPoint();
    QTest::mouseMove(grid, sunday23);
    QTRY_COMPARE(view.hoverText(), "Sunday 11pm · 0h");

    // Sunday 2025-03-09 23:00 for 90 minutes: 1h in that cell.
    env.writeDataFile("sessions.json", log({row(QDateTime(QDate(2025, 3, 9), QTime(23, 0)), 5400, "Premiere Pro")}));
    data.refresh();
    // The pointer hasn't moved since, so the read-out has to follow the refresh by itself. Of the
    // 90 minutes only the hour before midnight belongs to this cell.
    QCOMPARE(view.hoverText(), "Sunday 11pm · 1.0h");
    QCOMPARE(grid->hovered(), (HeatmapWidget::Cell{0, 23}));

    // Sent directly to the grid, so the test doesn't depend on where the real pointer goes.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(grid, &leave);
    QCOMPARE(view.hoverText(), "Hover any cell for the hour total");
}

void TestInsightsView::pickerStartsOnNinetyDaysAndRefreshesAtOnce()
{
    TestEnvironment env;
    FakeClock clock(kNow);
    // One session inside the 90 days and one 400 days back, which only "All time" takes in; the
    // count goes from 1 to 2 when that is picked.
    env.writeDataFile("sessions.json", log({row(kNow.addDays(-2), 600, "Premiere Pro"),
                                            row(kNow.addDays(-400), 600, "Premiere Pro")}));
    InPlaceLogs logs;
    InsightsData data(logs);
    DataChangeBus changes;
    InsightsView view(data, changes);
    view.show();
    SegmentedPicker *picker = view.scopePicker();
    QStringList titles;
    for (int i = 0; i < picker->count(); ++i)
        titles.append(picker->segment(i)->text());
    QCOMPARE(titles, (QStringList{"7 days", "30 days", "90 days", "1 year", "All time"}));
    QCOMPARE(picker->currentIndex(), 2);
    QCOMPARE(view.statValues().at(1), "1");
    QTest::mouseClick(picker->segment(4), Qt::LeftButton);
    QCOMPARE(data.scope(), InsightsScope::all);
    // Checked without waiting: the click itself brings the new figures.
    QCOMPARE(view.statValues().at(1), "2");
}

void TestInsightsView::cellAndBarScaling()
{
    QCOMPARE(HeatmapWidget::opacity(2.0, 2.0), 1.0);
    QCOMPARE(HeatmapWidget::opacity(0, 2.0), 0.0);
    // Half the maximum gives 0.59 and not 0.5: the scale isn't proportional, and an hour with
    // little work stays visible, while zero is fully transparent.
    QCOMPARE(HeatmapWidget::opacity(1.0, 2.0), 0.59);

    HourValues oneHour{};
    oneHour[14] = 3;
    QCOMPARE(AppHourStrip::barRect(oneHour, 14, 480).height(), 28.0);
    QCOMPARE(AppHourStrip::barOpacity(oneHour, 14), 1.0);
    // An hour without work keeps a low, faint bar, so the strip shows a mark at each hour. The
    // busiest hour sets the full height of 28.
    QCOMPARE(AppHourStrip::barRect(oneHour, 3, 480).height(), 4.0);
    QCOMPARE(AppHourStrip::barOpacity(oneHour, 3), 0.2);
    // Short bars centre on the tall ones.
    QCOMPARE(AppHourStrip::barRect(oneHour, 3, 480).center().y(), AppHourStrip::barRect(oneHour, 14, 480).center().y());
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the tab light and dark, at the window's
// first size and at its minimum.
void TestInsightsView::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    TestEnvironment env;
    FakeClock clock(kNow);
    env.writeDataFile("sessions.json", realisticLog());
    Screenshots::inBothAppearances([](const QString &scheme) {
        for (const QSize &size : Screenshots::paneSizes()) {
            // Built anew for each size and appearance, so no picture inherits the state of the one
            // before.
            InPlaceLogs logs;
            InsightsData data(logs);
            DataChangeBus changes;
            InsightsView view(data, changes);
            view.resize(size.width(), 1500); // the whole scroll content
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            // Puts the pointer on Tuesday 8pm, so that the picture includes a hovered cell and its
            // read-out.
            QTest::mouseMove(view.heatmap(), view.heatmap()->cellRect({2, 20}).center().toPoint());
            Screenshots::save(&view, QStringLiteral("insights-%1").arg(size.width()), scheme);
        }
    });
}

QTEST_MAIN(TestInsightsView)
#include "tst_insights_view.moc"
