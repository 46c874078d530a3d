#include "models/SessionLogService.h"
#include "projects/BoardAppColor.h"
#include "projects/ProjectComparisonChart.h"
#include "projects/ProjectTimelineStrip.h"
#include "support/DerivationGate.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The board's comparison chart and timeline derive their layouts on the log service's
// workers: only the latest asked for is ever applied, and a new screen over the same
// inputs finds it ready.
class TestBoardChartWork : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void supersededLayoutIsNeverApplied_data();
    void supersededLayoutIsNeverApplied();
    void chartDerivesOnlyTheWidthItSettlesOn();
};

namespace {

const QDateTime kNow(QDate(2024, 3, 10), QTime(15, 0));

QList<ComparisonRow> comparisonRows(int count)
{
    QList<ComparisonRow> rows;
    for (int i = 0; i < count; ++i)
        rows.append({u"p%1"_s.arg(i), u"Project %1"_s.arg(i), 3600 * (i + 1), {{u"Blender"_s, 3600 * (i + 1)}}});
    return rows;
}

QList<PlannedProject> plannedProjects(int count)
{
    QList<PlannedProject> projects;
    for (int i = 0; i < count; ++i) {
        PlannedProject p;
        p.id = u"p%1"_s.arg(i);
        p.name = u"Project %1"_s.arg(i);
        p.startDate = kNow.addDays(-30 * i);
        p.targetDate = kNow.addDays(30);
        projects.append(p);
    }
    return projects;
}

// One widget of the kind under test: asks for a layout of `count` rows, and reports the
// rows of every layout it applies.
struct Subject
{
    std::unique_ptr<QWidget> widget;
    std::function<void(int count)> ask;
};

Subject subject(const QString &kind, SessionLogService &logs, QList<qsizetype> &applied)
{
    if (kind == u"comparison") {
        auto *chart = new ProjectComparisonChart(boardAppColor, {}, &logs);
        QObject::connect(chart, &ProjectComparisonChart::laidOut, chart,
                         [&applied, chart] { applied << chart->model().layout().size(); });
        // The chart asks for its layout once the round of events that gave it rows is over.
        return {std::unique_ptr<QWidget>(chart), [chart](int count) {
                    chart->setRows(comparisonRows(count));
                    QCoreApplication::sendPostedEvents(chart, QEvent::MetaCall);
                }};
    }
    auto *strip = new ProjectTimelineStrip(&logs);
    QObject::connect(strip, &ProjectTimelineStrip::rebuilt, strip,
                     [&applied, strip] { applied << strip->model().rows().size(); });
    return {std::unique_ptr<QWidget>(strip), [strip](int count) { strip->setProjects(plannedProjects(count)); }};
}

} // namespace

void TestBoardChartWork::supersededLayoutIsNeverApplied_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("comparison chart") << u"comparison"_s;
    QTest::newRow("timeline") << u"timeline"_s;
}

void TestBoardChartWork::supersededLayoutIsNeverApplied()
{
    QFETCH(QString, kind);
    TestEnvironment env;
    FakeClock clock(kNow);
    SessionLogService logs(nullptr);
    DerivationGate gate;
    gate.install(logs);
    QList<qsizetype> applied;
    Subject first = subject(kind, logs, applied);

    first.ask(1);
    QVERIFY(gate.entered.tryAcquire(1, 5000)); // held on the worker
    first.ask(3);
    QTest::qWait(20);
    QVERIFY(applied.isEmpty());
    gate.release.release();
    QTRY_COMPARE(applied.size(), 1);
    QTest::qWait(50);
    QCOMPARE(applied, QList<qsizetype>{3});

    // The next visit's screen asks for the same layout: it is there at once.
    const int derived = logs.derivations();
    applied.clear();
    Subject again = subject(kind, logs, applied);
    again.ask(3);
    QCOMPARE(applied, QList<qsizetype>{3});
    QCOMPARE(logs.derivations(), derived);
}

void TestBoardChartWork::chartDerivesOnlyTheWidthItSettlesOn()
{
    // Rows that arrive as a layout settles, and the widths it passes through on the way
    // (each scroll bar that comes takes some), give one layout: for the last width. One
    // for a passing width would only take the cache's place from the one that stays.
    TestEnvironment env;
    SessionLogService logs(nullptr);
    ProjectComparisonChart chart(boardAppColor, {}, &logs);
    chart.resize(400, chart.height());
    chart.show();
    chart.setRows(comparisonRows(2));
    for (int width : {390, 380, 370})
        chart.resize(width, chart.height());
    QVERIFY(chart.busy());
    QTRY_VERIFY(!chart.busy());
    QCOMPARE(logs.derivations(), 1);
    QCOMPARE(chart.model().width(), 370.0);
    QCOMPARE(chart.model().layout().size(), 2);
}

QTEST_MAIN(TestBoardChartWork)
#include "tst_board_chart_work.moc"
