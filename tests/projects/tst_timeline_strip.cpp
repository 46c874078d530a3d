/*
 * Checks the project timeline by driving its real widgets and reading the outcome back through
 * their accessors. Tests of the strip alone freeze time at kNow, hand it projects built in memory
 * and look at row names, chart width, scroll positions or heights. The board test instead writes
 * project data to a test environment, so loading, toggling and refreshing run through the view.
 * Scroll positions are read only after a strip is sized and shown, whereas row names and heights
 * are checked without showing it.
 */
#include "data/DataChangeBus.h"
#include "kit/BrandLabel.h"
#include "kit/ProjectInspectBus.h"
#include "kit/SegmentedPicker.h"
#include "projects/TextButton.h"
#include "projects/ProjectTimelineStrip.h"
#include "projects/ProjectsView.h"
#include "projects/TimelineChart.h"
#include "support-ui/FakeBoardSheets.h"
#include "support-ui/Screenshots.h"
#include "support/BoardFixture.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using Scale = TimelineModel::Scale;

namespace {

const QDateTime kNow(QDate(2024, 3, 10), QTime(15, 0));

QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(9, 0));
}

// The id is the name itself, or "blank" for an unnamed project, so two projects of the same name
// would share an id.
PlannedProject project(const QString &name, std::optional<QDateTime> start, std::optional<QDateTime> target,
                       ProjectStatus status = ProjectStatus::inProgress)
{
    PlannedProject p;
    p.id = name.isEmpty() ? u"blank"_s : name;
    p.name = name;
    p.status = status;
    p.startDate = start;
    p.targetDate = target;
    return p;
}

// Covers the awkward shapes in one list: a very long name, an empty name, a missing start and a
// missing target. rowsAndNames relies on these dates and on the total of seven.
QList<PlannedProject> realisticProjects()
{
    return {
        project(u"Harbor brand film"_s, at(2024, 1, 8), at(2024, 4, 19)),
        project(u"Northwind podcast season 3 — long-form mix and master for every episode"_s, at(2024, 2, 1),
                at(2024, 3, 1), ProjectStatus::upcoming),
        project(u"Lumen catalogue shoot"_s, at(2023, 11, 2), at(2024, 1, 30), ProjectStatus::completed),
        project(u"Atlas product launch"_s, at(2024, 4, 15), {}, ProjectStatus::upcoming),
        project(u"Studio reel"_s, {}, at(2024, 6, 30)),
        project(QString(), at(2024, 5, 1), at(2024, 8, 1)),
        project(u"Orchid wedding edit"_s, at(2024, 3, 1), at(2024, 3, 24)),
    };
}

} // namespace

class TestTimelineStrip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyStrip();
    void rowsAndNames();
    void namesStayPutSideways();
    void extremeDatesStayBounded();
    void heightFollowsTheRows();
    void boardOpensAtMonthEveryTime();
    void screenshots();
};

void TestTimelineStrip::emptyStrip()
{
    FakeClock clock(kNow);
    ProjectTimelineStrip strip;
    strip.setProjects({project(u"Undated"_s, {}, {})});
    strip.resize(900, 300);
    strip.show();
    QVERIFY(strip.emptyNote()->isVisible());
    QCOMPARE(strip.emptyNote()->fullText(), u"Add a start or target date to a project to see it on the timeline."_s);
    QVERIFY(!strip.rowsArea()->isVisible());
    QVERIFY(!strip.sidewaysBar()->isVisible());
    QCOMPARE(strip.picker()->currentIndex(), 0);
    QTest::mouseClick(strip.picker()->segment(2), Qt::LeftButton);
    QCOMPARE(strip.scale(), Scale::year);
    QCOMPARE(strip.model().scale(), Scale::year);
}

void TestTimelineStrip::rowsAndNames()
{
    FakeClock clock(kNow);
    ProjectTimelineStrip strip;
    strip.setMaxHeight(400);
    strip.setProjects(realisticProjects());
    // The strip is never shown here, so isVisible() would be false for every child. isVisibleTo()
    // asks whether the note would appear if the strip were shown.
    QVERIFY(!strip.emptyNote()->isVisibleTo(&strip));
    QStringList names;
    // Each row is a direct child of the name column. Widgets nested inside a row are left out, so
    // the count equals the number of projects.
    for (QWidget *row : strip.nameColumn()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        names << row->accessibleName();
    QCOMPARE(names.size(), 7);
    // Lumen is third in the input but has the earliest start, 2 November 2023, so it must lead the
    // rows.
    QVERIFY2(names.first().startsWith(u"Lumen catalogue shoot, "_s), qPrintable(names.first()));
    QCOMPARE(names.filter(u"Untitled, "_s).size(), 1);
    QVERIFY(names.first().contains(u" \u2013 "_s));
    QVERIFY(names.filter(u"Atlas product launch, "_s).first().endsWith(u"no date"_s));
    // The chart is only as wide as its months: 12 from November in Month, narrower by scale.
    QCOMPARE(strip.chart()->width(), 12 * 90);
    strip.setScale(Scale::quarter);
    // Twelve months at 46 pixels give 552, against 1080 at 90 in Month. The dates themselves touch
    // only ten months, November 2023 to August 2024.
    QCOMPARE(strip.chart()->width(), 12 * 46);
    QCOMPARE(strip.picker()->currentIndex(), 1);
}

void TestTimelineStrip::namesStayPutSideways()
{
    FakeClock clock(kNow);
    ProjectTimelineStrip strip;
    strip.setMaxHeight(400);
    strip.setProjects({project(u"Decade"_s, at(2020, 1, 1), at(2030, 1, 1))});
    strip.resize(900, 300);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    // January 2020 to January 2030, both counted, is 10 * 12 + 1 = 121 months. At 90 pixels each
    // that is at least 10890, so a 900 pixel strip must scroll and the offset of 3000 used below
    // is within range.
    QVERIFY(strip.model().months().size() >= 121);
    QVERIFY(strip.sidewaysBar()->isVisible());
    QCOMPARE(strip.sidewaysBar()->maximum(), strip.chartArea()->horizontalScrollBar()->maximum());
    const QPoint nameAt = strip.nameColumn()->mapTo(&strip, QPoint());
    const QPoint chartAt = strip.chart()->mapTo(&strip, QPoint());
    strip.sidewaysBar()->setValue(3000);
    QCoreApplication::processEvents();
    QCOMPARE(strip.chartArea()->horizontalScrollBar()->value(), 3000);
    QCOMPARE(strip.nameColumn()->mapTo(&strip, QPoint()), nameAt);
    QCOMPARE(strip.chart()->mapTo(&strip, QPoint()), chartAt - QPoint(3000, 0));
}

void TestTimelineStrip::extremeDatesStayBounded()
{
    FakeClock clock(kNow);
    ProjectTimelineStrip strip;
    strip.setMaxHeight(400);
    strip.setProjects({project(u"Forever"_s, QDateTime(QDate(1, 1, 1), QTime(0, 0)),
                               QDateTime(QDate(9999, 12, 31), QTime(0, 0)))});
    strip.resize(900, 300);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QVERIFY(strip.model().months().size() <= 1201);
    // With at most 1201 months, Month scale stays at or below 108090 pixels, far under Qt's widget
    // limit of 16777215.
    QVERIFY(strip.chart()->width() < QWIDGETSIZE_MAX);
    // Scrolling end to end repaints only what comes into view.
    QElapsedTimer timer;
    timer.start();
    for (int value : {0, strip.sidewaysBar()->maximum() / 2, strip.sidewaysBar()->maximum()}) {
        strip.sidewaysBar()->setValue(value);
        // repaint() paints at once, where update() would only queue the work and leave it out of
        // the measured time.
        strip.chartArea()->viewport()->repaint();
    }
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
}

void TestTimelineStrip::heightFollowsTheRows()
{
    FakeClock clock(kNow);
    ProjectTimelineStrip strip;
    strip.setMaxHeight(200);
    QList<PlannedProject> projects;
    for (int i = 0; i < 3; ++i)
        projects << project(u"P%1"_s.arg(i), at(2024, 3, 1 + i), {});
    strip.setProjects(projects);
    // Three rows need 20 + 3 * 29 = 107 pixels, under the limit of 200, so nothing is cut. A start
    // without a target is enough to earn a row.
    QCOMPARE(strip.rowsArea()->height(), 107);
    for (int i = 3; i < 10; ++i)
        projects << project(u"P%1"_s.arg(i), at(2024, 3, 1 + i), {});
    strip.setProjects(projects);
    // Past the limit the rows area shows whole rows (axis 20, rows 22 apart by 7), and
    // the card, its scroll bars counted, stays within the limit.
    const int shownRows = (strip.rowsArea()->height() - 20) / 29;
    // The division rounds down, so the product matches only when no row is cut. A height of 136
    // gives 4 rows and 20 + 4 * 29 = 136; a height of 140 also gives 4 and would fail.
    QCOMPARE(strip.rowsArea()->height(), 20 + shownRows * 29);
    QVERIFY(shownRows >= 2 && shownRows < 10);
    QVERIFY(strip.sizeHint().height() <= 200);
    // A limit too small for two rows still shows two, so the scroll bar has room for its thumb.
    strip.setMaxHeight(60);
    // That is 78 pixels, above the limit of 60, so the two-row minimum wins. The new limit must
    // also take effect without the projects being set again.
    QCOMPARE(strip.rowsArea()->height(), 20 + 2 * 29);
}

void TestTimelineStrip::boardOpensAtMonthEveryTime()
{
    TestEnvironment env;
    FakeClock clock(kNow);
    QJsonObject dated = BoardFixture::project(u"A"_s, u"Harbor"_s, {}, u"2024-02-01T09:00:00Z"_s);
    BoardFixture::writeProjects(env, {dated, BoardFixture::project(u"B"_s, u"Loose"_s)});
    FakeBoardSheets sheets;
    ProjectInspectBus bus;
    DataChangeBus changes;
    ProjectsView view(changes, sheets, bus);
    view.resize(1180, 720);
    view.show();
    QCoreApplication::processEvents();
    QVERIFY(!view.timelineSlot()->findChild<ProjectTimelineStrip *>());

    view.timelineToggle()->click();
    auto *strip = view.timelineSlot()->findChild<ProjectTimelineStrip *>();
    QVERIFY(strip);
    QCOMPARE(strip->model().dated().size(), 1);
    QCOMPARE(strip->scale(), Scale::month);
    strip->setScale(Scale::year);

    BoardFixture::writeProjects(env, {dated, BoardFixture::project(u"C"_s, u"Reel"_s, {}, u"2024-04-01T09:00:00Z"_s)});
    // The same strip pointer is used before and after the refresh: a reload must feed the existing
    // strip, not replace it, or the chosen scale would be lost.
    view.refresh();
    QCOMPARE(strip->model().dated().size(), 2);
    QCOMPARE(strip->scale(), Scale::year);

    view.timelineToggle()->click(); // closed
    view.timelineToggle()->click(); // and open again
    // The closed strip may linger until the event loop has run, so the count is retried. The old
    // pointer may be stale by now, hence the new lookup below.
    QTRY_COMPARE(view.timelineSlot()->findChildren<ProjectTimelineStrip *>().size(), 1);
    QCOMPARE(view.timelineSlot()->findChild<ProjectTimelineStrip *>()->scale(), Scale::month);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the strip at the board's first size and
// at its minimum, in each scale and empty, light and dark.
void TestTimelineStrip::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    FakeClock clock(kNow);
    Screenshots::inBothAppearances([&](const QString &scheme) {
        // Both tuples need the same element types, since the type of the list is deduced from
        // them.
        for (const auto &[width, height, size] : {std::tuple{1180 - 220 - 56, 720 * 0.35, u"first"_s},
                                                  std::tuple{980 - 220 - 56, 640 * 0.35, u"min"_s}}) {
            for (Scale scale : {Scale::month, Scale::quarter, Scale::year}) {
                ProjectTimelineStrip strip;
                strip.setMaxHeight(height);
                strip.setProjects(realisticProjects());
                strip.setScale(scale);
                strip.resize(width, int(height));
                strip.show();
                Screenshots::save(&strip, u"timeline-%1-%2"_s.arg(TimelineModel::scaleName(scale).toLower(), size),
                                  scheme);
            }
            ProjectTimelineStrip empty;
            empty.setMaxHeight(height);
            empty.resize(width, 100);
            empty.show();
            Screenshots::save(&empty, u"timeline-empty-%1"_s.arg(size), scheme);
        }
    });
}

QTEST_MAIN(TestTimelineStrip)
#include "tst_timeline_strip.moc"
