/*
 * Runs the finance tab as a real widget over JSON files in a test environment. Each test writes
 * its ledger and log first and then builds a Screen, whose view is shown at once and draws its
 * figures from FinanceTabData. From there the tests read texts back from the tiles, the chart card
 * and the notice, or act on the controls and look at what reaches the data. Files changed later
 * need a refresh, a change signal or a new showing of the view before they appear.
 */
#include "data/DataChangeBus.h"
#include "support/InPlaceLogs.h"
#include "insights/FinanceTiles.h"
#include "insights/FinanceView.h"
#include "insights/IncomeChartCard.h"
#include "insights/IncomeChartWidget.h"
#include "kit/ToggleSwitch.h"
#include "models/FinanceTabData.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"
#include "support-ui/Screenshots.h"

#include <QComboBox>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// Also decides which year Screen starts on, so the fixed dates in the invoices below have to fit
// 2025.
static const QDateTime kNow = QDateTime(QDate(2025, 8, 1), QTime(12, 0));

namespace {

// The time doubles as the id, so two invoices in one ledger need different times. arg() writes a
// double with six significant digits, which is exact for the totals used here.
QByteArray invoiceJson(double total, const char *status, const QString &when, qint64 seconds)
{
    return QStringLiteral(R"({"id":"%1","total":%2,"status":"%3","generated_at":"%4","projects":[{"seconds":%5}]})")
        .arg(when)
        .arg(total)
        .arg(QLatin1String(status))
        .arg(when)
        .arg(seconds)
        .toUtf8();
}

// One session holding all the tracked time, with no start or date.
QByteArray trackedLog(qint64 seconds)
{
    return QStringLiteral(R"({"sessions":[{"project":"Reel","app":"Premiere Pro","duration":%1}]})")
        .arg(seconds)
        .toUtf8();
}

// Three years of invoices, about one a fortnight, most paid.
QByteArray realisticLedger()
{
    QList<QByteArray> rows;
    for (int i = 0; i < 70; ++i) {
        // The first invoice lies 7 days back and each further one 15 days earlier; the last, at 7
        // + 69 * 15 = 1042 days, falls in September 2022.
        const QDateTime when = kNow.addDays(-7 - i * 15);
        // Plain arithmetic on i varies the rows yet gives the same ledger on each run: totals from
        // 400 to 2999, every fifth invoice unpaid, and 6 to 25 hours each.
        rows.append(invoiceJson(400 + (i * 379) % 2600, i % 5 == 1 ? "unpaid" : "paid",
                                when.toString(Qt::ISODate), 3600 * (6 + i % 20)));
    }
    return "[" + rows.join(',') + "]";
}

// The tab with what it depends on. Members are built in the order they are declared, and the data
// needs the logs while the view needs the data and the bus, so reordering them would hand out
// objects that don't exist yet.
struct Screen
{
    InPlaceLogs logs;
    FinanceTabData data{logs, kNow.date().year()};
    DataChangeBus changes;
    FinanceView view{data, changes};

    Screen()
    {
        view.resize(Screenshots::paneSizes().constFirst());
        // Shown during construction, so a test has to write its files before it creates a Screen.
        view.show();
    }
    // Three strings for each tile: title, value and caption.
    QStringList kpis() const
    {
        QStringList out;
        for (const KpiTile *tile : view.kpiTiles())
            out << tile->texts();
        return out;
    }
};

} // namespace

class TestFinanceView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_clock = std::make_unique<FakeClock>(kNow); }
    void cleanup() { m_clock.reset(); }

    void faceFollowsTheFigures_data();
    void faceFollowsTheFigures();
    void tilesShowTheLedger();
    void comparisonSwitchFollowsTheYears();
    void changeWhileHiddenShowsOnReturn();
    void noticeNamesAnUnreadableLedger_data();
    void noticeNamesAnUnreadableLedger();
    void screenshots();

private:
    std::unique_ptr<FakeClock> m_clock;
};

void TestFinanceView::faceFollowsTheFigures_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("data");
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("empty log") << QByteArray(R"({"sessions":[]})") << false;
    // A single second is enough to leave the empty face. A missing log and one without sessions
    // both keep it.
    QTest::newRow("one tracked second") << trackedLog(1) << true;
}

void TestFinanceView::faceFollowsTheFigures()
{
    QFETCH(QByteArray, log);
    QFETCH(bool, data);
    TestEnvironment env;
    // The "nothing" row writes no file at all, which is a different case from a log with an empty
    // list.
    if (!log.isEmpty())
        env.writeDataFile("sessions.json", log);
    Screen screen;
    QCOMPARE(screen.view.showsData(), data);
    if (!data) {
        QCOMPARE(screen.view.emptyTexts(),
                 (QStringList{"No finances yet", "Generate an invoice from a project and your effective rate, monthly "
                                                 "income, and year-over-year trends show up here."}));
        // Nothing to scroll, at the window's first size and at its least.
        for (const QSize &size : Screenshots::paneSizes()) {
            screen.view.resize(size);
            // Gives the resized layout time to settle; a scroll bar checked too early could still
            // reflect the former size.
            QTest::qWait(20);
            QVERIFY(!screen.view.findChild<QScrollArea *>()->verticalScrollBar()->isVisible());
        }
    }
}

void TestFinanceView::tilesShowTheLedger()
{
    TestEnvironment env;
    env.writeDataFile("invoices.json", "[" + invoiceJson(1000, "paid", "2025-03-10T10:00:00", 36000) + ","
                                           + invoiceJson(500, "unpaid", "2025-05-10T10:00:00", 18000) + "]");
    env.writeDataFile("sessions.json", trackedLog(25 * 3600));
    Screen screen;
    QVERIFY(screen.view.showsData());
    QCOMPARE(screen.kpis(), (QStringList{"EFFECTIVE RATE", "$60/hr", "$100/hr with unbilled time", "AVG / MONTH", "$750",
                                        "across active months", "AVG / YEAR", "$1,500", "across active years",
                                        "AVG PROJECT", "$750", "2 invoices"}));
    QCOMPARE(screen.view.breakdownTiles().at(0)->texts(),
             (QStringList{"INVOICED", "$1,500", "Paid", "$1,000", "Outstanding", "$500"}));
    // Only the first six texts are compared; what follows the rows in this tile is left out.
    QCOMPARE(screen.view.breakdownTiles().at(1)->texts().mid(0, 6),
             (QStringList{"ESTIMATED UNBILLED", "$1,000", "Tracked", "25.0h", "Invoiced", "15.0h"}));
    const IncomeChartCard *card = screen.view.chartCard();
    // Both invoices are from 2025, so the picker has one entry and there is no year before it to
    // compare with.
    QCOMPARE(card->yearPicker()->count(), 1);
    QVERIFY(!card->compareShown());
    QCOMPARE(card->chart()->geometryNow().segments.size(), 24);
}

void TestFinanceView::comparisonSwitchFollowsTheYears()
{
    TestEnvironment env;
    env.writeDataFile("invoices.json", "[" + invoiceJson(900, "paid", "2025-02-10T10:00:00", 3600) + ","
                                           + invoiceJson(700, "paid", "2024-06-10T10:00:00", 3600) + "]");
    Screen screen;
    IncomeChartCard *card = screen.view.chartCard();
    QCOMPARE(card->yearPicker()->currentText(), QStringLiteral("2025"));
    // Years are listed newest first, which makes index 1 the older one, used again below.
    QCOMPARE(card->yearPicker()->itemText(1), QStringLiteral("2024"));
    QVERIFY(card->compareShown());
    QCOMPARE(card->compareText(), QStringLiteral("vs 2024"));
    QCOMPARE(card->legendTexts(), (QStringList{"Paid", "Outstanding"}));

    // A real click on the switch, to prove that it is wired to the data and that the legend and
    // the chart follow.
    QTest::mouseClick(card->compareSwitch(), Qt::LeftButton);
    QVERIFY(screen.data.compare());
    QCOMPARE(card->legendTexts(), (QStringList{"Paid", "Outstanding", "2024"}));
    QCOMPARE(card->chart()->geometryNow().previous.size(), 12);

    card->yearPicker()->setCurrentIndex(1);
    // setCurrentIndex() doesn't emit activated(), which QComboBox keeps for a choice made by the
    // user, so the test emits it.
    Q_EMIT card->yearPicker()->activated(1);
    QCOMPARE(screen.data.selectedYear(), 2024);
    // 2024 is the oldest year here: with no 2023 the comparison goes off and its switch
    // disappears.
    QVERIFY(!screen.data.compare());
    QVERIFY(!card->compareShown());
    QCOMPARE(card->legendTexts(), (QStringList{"Paid", "Outstanding"}));
    QVERIFY(card->chart()->geometryNow().previous.isEmpty());
}

void TestFinanceView::changeWhileHiddenShowsOnReturn()
{
    TestEnvironment env;
    Screen screen;
    QVERIFY(!screen.view.showsData());
    screen.view.hide();
    env.writeDataFile("sessions.json", trackedLog(7200));
    Q_EMIT screen.changes.dataChanged();
    // The hidden view keeps its old face despite the signal, and catches up when it's shown again.
    QVERIFY(!screen.view.showsData());
    screen.view.show();
    QVERIFY(screen.view.showsData());
}

// HOURLOOM_SCREENSHOTS=/some/folder renders three years of invoices light and dark,
// at the window's first size and at its minimum, comparing with the year before.
void TestFinanceView::noticeNamesAnUnreadableLedger_data()
{
    QTest::addColumn<QByteArray>("ledger"); // "<folder>" for a folder in its place
    QTest::addColumn<bool>("notice");
    // A ledger that exists but isn't a list of objects raises the notice. A missing file and an
    // empty list just mean that there are no invoices.
    QTest::newRow("not JSON") << QByteArray("[{") << true;
    QTest::newRow("an object") << QByteArray("{}") << true;
    QTest::newRow("an entry not an object") << QByteArray("[7]") << true;
    QTest::newRow("a folder") << QByteArray("<folder>") << true;
    QTest::newRow("no ledger") << QByteArray() << false;
    QTest::newRow("an empty ledger") << QByteArray("[]") << false;
}

// "$0" invoiced over a ledger that can't be read would pass for the truth.
void TestFinanceView::noticeNamesAnUnreadableLedger()
{
    QFETCH(QByteArray, ledger);
    QFETCH(bool, notice);
    TestEnvironment env;
    // One tracked hour, so that the tab has figures to show beneath the notice whatever the ledger
    // holds.
    env.writeDataFile("sessions.json", trackedLog(3600));
    // A folder under the ledger's name: the path exists but can't be read as a file.
    if (ledger == "<folder>")
        QVERIFY(QDir().mkpath(env.dataFile("invoices.json")));
    else if (!ledger.isEmpty())
        env.writeDataFile("invoices.json", ledger);
    Screen screen;
    QTRY_VERIFY(screen.data.ready());
    const QString text = QStringLiteral("invoices.json can't be read: no invoices are counted here until it's mended.");
    QCOMPARE(screen.view.notice(), notice ? text : QString());
    QVERIFY(screen.view.showsData()); // the figures stay underneath

    // Mended: the notice goes with the next refresh.
    QDir(env.dataFile("invoices.json")).removeRecursively();
    // The folder case needs the removal above, or its path would still be taken and no file could
    // be written there.
    env.writeDataFile("invoices.json", "[" + invoiceJson(1000, "paid", "2025-03-10T10:00:00", 3600) + "]");
    // The change bus isn't used here, so the data has to be told to read the files again.
    screen.data.refresh();
    QTRY_COMPARE(screen.view.notice(), QString());
}

void TestFinanceView::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    TestEnvironment env;
    env.writeDataFile("invoices.json", realisticLedger());
    env.writeDataFile("sessions.json", trackedLog(900 * 3600));
    Screenshots::inBothAppearances([&](const QString &scheme) {
        for (const QSize &size : Screenshots::paneSizes()) {
            Screen screen;
            // Needs a year with invoices before the chosen one. The realistic ledger has both 2025
            // and 2024, so the switch stays on.
            screen.data.setCompare(true);
            screen.view.resize(size.width(), 1000); // the whole scroll content
            // Nothing is saved until the window is really on screen.
            QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
            Screenshots::save(&screen.view, QStringLiteral("finance-%1").arg(size.width()), scheme);
        }
    });
}

QTEST_MAIN(TestFinanceView)
#include "tst_finance_view.moc"
