#include "data/DataChangeBus.h"
#include "kit/OneLineLabel.h"
#include "kit/ProjectInspectBus.h"
#include "kit/SegmentedPicker.h"
#include "models/ProjectsBoard.h"
#include "models/SessionLogService.h"
#include "platform/UserDefaults.h"
#include "projects/CardList.h"
#include "projects/ComparisonLegendStrip.h"
#include "projects/InboxList.h"
#include "projects/InboxListView.h"
#include "projects/PipelineColumn.h"
#include "projects/ProjectAssignmentCard.h"
#include "projects/ProjectComparisonChart.h"
#include "projects/ProjectTimelineStrip.h"
#include "projects/ProjectsView.h"
#include "projects/TextButton.h"
#include "style/AppAppearance.h"
#include "support-ui/FakeBoardSheets.h"
#include "support/BoardFixture.h"
#include "support/TestEnvironment.h"
#include "support-ui/Screenshots.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace BoardFixture;

namespace {
// Lengths a real user reaches: an agency's full legal name, a project named after its
// brief, a session named after a file path.
const QString kClient = u"Harbor & Northwind Consolidated Film, Television and Interactive Media Productions GmbH"_s;
const QString kProject = u"Atlas documentary \u2013 second season rough cut, interviews, archive clearances and titles"_s;
const QString kSession =
    u"Atlas S02E04 interview selects \u2013 Dr. Marguerite Okonkwo-Villanueva (long version, uncut, graded)"_s;

void writeLongNames(const TestEnvironment &env)
{
    writeRealisticBoard(env);
    QJsonArray planned = QJsonDocument::fromJson(env.readDataFile(u"v2_planned_projects.json"_s)).array();
    QJsonObject atlas = planned[1].toObject();
    atlas.insert(u"name"_s, kProject);
    atlas.insert(u"clientName"_s, kClient);
    atlas.insert(u"targetDate"_s, u"2024-09-30T00:00:00Z"_s);
    planned[1] = atlas;
    for (int i = 0; i < 5; ++i) {
        planned.append(project(u"EXTRA%1"_s.arg(i), u"Spot %1"_s.arg(i), u"Loud Room"_s,
                               u"2024-0%1-01T00:00:00Z"_s.arg(i + 1)));
    }
    writeProjects(env, planned);
    QJsonArray rows = QJsonDocument::fromJson(env.readDataFile(u"sessions.json"_s)).object()[u"sessions"_s].toArray();
    rows.append(row(kSession, u"2024-05-11"_s, u"Adobe Premiere Pro"_s, 5400));
    rows.append(row(u"Atlas documentary wrap"_s, u"2024-05-12"_s, u"Adobe Premiere Pro"_s, 600));
    writeLog(env, rows);
}
QWidget *viewportAround(QWidget *w)
{
    for (QWidget *up = w->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(up->parentWidget()); area && area->viewport() == up)
            return up;
    }
    return nullptr;
}
} // namespace

// The board at the window's first and least size, with names as long as users make
// them: nothing reaches past its parent, the columns stay useful, and the timeline
// and the chart's legend show whole.
class TestBoardFit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void longNamesFit_data();
    void longNamesFit();
    void timelineOpensWholeOnClick_data();
    void timelineOpensWholeOnClick();

private:
    std::unique_ptr<TestEnvironment> m_env;
    FakeBoardSheets m_sheets;
    ProjectInspectBus m_bus;
    DataChangeBus m_changes;
};

void TestBoardFit::longNamesFit_data()
{
    // The board's part of the window: the sidebar takes 200 px.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("dark");
    QTest::newRow("least, light") << QSize(980 - 200, 661) << false;
    QTest::newRow("first, light") << QSize(1180 - 200, 720) << false;
    QTest::newRow("least, dark") << QSize(980 - 200, 661) << true;
    QTest::newRow("first, dark") << QSize(1180 - 200, 720) << true;
}

void TestBoardFit::longNamesFit()
{
    QFETCH(QSize, size);
    QFETCH(bool, dark);
    writeLongNames(*m_env);
    ProjectsView view(m_changes, m_sheets, m_bus);
    AppAppearance::setOverride(&view, dark ? Appearance::dark : Appearance::light);
    QPalette pal = view.palette();
    pal.setColor(QPalette::Window, dark ? QColor(0x1C, 0x1C, 0x1E) : QColor(0xF5, 0xF5, 0xF7));
    view.setPalette(pal);
    view.setAutoFillBackground(true);
    view.resize(size);
    view.show();
    view.timelineToggle()->click();
    // The timeline's opening runs its course.
    QTRY_VERIFY(view.timelineSlot()->findChild<ProjectTimelineStrip *>()
                && view.timelineSlot()->height() == view.timelineOpenHeight());
    QCoreApplication::processEvents();

    // Nothing on the board is wider than what holds it.
    int checked = 0;
    for (QWidget *w : view.findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->parentWidget())
            continue;
        if (!qobject_cast<ProjectAssignmentCard *>(w) && !qobject_cast<PipelineColumn *>(w)
            && !qobject_cast<OneLineLabel *>(w) && !qobject_cast<TextButton *>(w)
            && !qobject_cast<InboxListView *>(w) && w != view.projectsScroll())
            continue;
        ++checked;
        QVERIFY2(w->x() >= 0 && w->geometry().right() < w->parentWidget()->width(),
                 qPrintable(u"%1 '%2' spans %3..%4 in %5"_s.arg(QString::fromLatin1(w->metaObject()->className()),
                                                               w->accessibleName().left(30))
                                .arg(w->x())
                                .arg(w->geometry().right())
                                .arg(w->parentWidget()->width())));
        // Nor wider than the part of a scroller it shows in: nothing on the board scrolls sideways.
        if (QWidget *viewport = viewportAround(w)) {
            const int right = w->mapTo(viewport, QPoint(w->width() - 1, 0)).x();
            QVERIFY2(right < viewport->width(), qPrintable(u"%1 '%2' ends at %3 in a viewport of %4"_s
                                                               .arg(QString::fromLatin1(w->metaObject()->className()),
                                                                    w->accessibleName().left(30))
                                                               .arg(right)
                                                               .arg(viewport->width())));
        }
    }
    QVERIFY(checked > 20);
    QVERIFY(view.boardScroll()->widget()->width() <= view.boardScroll()->viewport()->width());

    // The long names are cut, and say so in their tooltips.
    ProjectAssignmentCard *atlas = view.cards()->card(u"ATLAS"_s);
    QVERIFY(atlas);
    bool clientCut = false;
    for (OneLineLabel *label : atlas->findChildren<OneLineLabel *>())
        clientCut = clientCut || (label->text().contains(kClient) && label->isCut() && label->toolTip().contains(kClient));
    QVERIFY(clientCut);
    InboxListView *inbox = view.inbox()->view();
    const int longRow = view.inbox()->chipOrder().indexOf(kSession);
    QVERIFY(longRow >= 0);
    QVERIFY(inbox->visualRect(inbox->model()->index(longRow, 0)).right() < inbox->viewport()->width());
    QVERIFY(inbox->model()->index(longRow, 0).data(Qt::ToolTipRole).toString().contains(kSession));

    // The columns stay useful: three chips and one whole card.
    QVERIFY(inbox->viewport()->height() >= 3 * ProjectSessionChip::kHeight);
    QVERIFY(view.projectsScroll()->viewport()->height() >= view.cards()->firstCardHeight());

    // The chart's scale and legend sit under its scrolling part, in sight.
    QWidget *footer = view.chartFooter();
    QVERIFY(footer->isVisible());
    QVERIFY(footer->y() >= view.chartSlot()->geometry().bottom());
    QCOMPARE(view.chart()->legendArea()->visibleRegion().boundingRect(), view.chart()->legendArea()->rect());
    QVERIFY(!view.chartSlot()->geometry().intersects(view.timelineToggle()->geometry()));

    // Every timeline row shows whole or not at all, clear of the sideways bar.
    ProjectTimelineStrip *strip = view.timelineSlot()->findChild<ProjectTimelineStrip *>();
    QVERIFY(strip && strip->isVisible());
    QCOMPARE(view.timelineSlot()->height(), strip->height());
    QVERIFY(strip->rowsArea()->geometry().bottom() < strip->height());
    if (strip->sidewaysBar()->isVisible())
        QVERIFY(strip->rowsArea()->geometry().bottom() < strip->sidewaysBar()->geometry().top());
    int whole = 0;
    for (QWidget *name : strip->nameColumn()->findChildren<QWidget *>()) {
        const QRect seen = name->visibleRegion().boundingRect();
        QVERIFY2(seen.isEmpty() || seen == name->rect(), qPrintable(name->accessibleName()));
        whole += seen == name->rect();
    }
    QVERIFY(whole >= 2);

    if (!Screenshots::folder().isEmpty())
        Screenshots::save(view.boardScroll()->widget(), u"board-fit-%1x%2"_s.arg(size.width()).arg(size.height()),
                          dark ? u"dark"_s : u"light"_s);
}

void TestBoardFit::timelineOpensWholeOnClick_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("first") << QSize(1180 - 200, 720);
    QTest::newRow("least") << QSize(980 - 200, 661);
}

// As a user opens it: the board is on screen and settled, its figures come from the
// log's workers, and the toggle is clicked. The strip's rows arrive after the click.
void TestBoardFit::timelineOpensWholeOnClick()
{
    QFETCH(QSize, size);
    writeLongNames(*m_env);
    SessionLogService logs(nullptr);
    logs.renew();
    ProjectsView view(m_changes, m_sheets, m_bus, &logs);
    view.resize(size);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(view.board().data().loaded() && !view.busy() && view.timelineToggle()->isVisible());
    QTest::qWait(50);

    QTest::mouseClick(view.timelineToggle(), Qt::LeftButton);
    QTRY_VERIFY(view.timelineSlot()->findChild<ProjectTimelineStrip *>());
    ProjectTimelineStrip *strip = view.timelineSlot()->findChild<ProjectTimelineStrip *>();
    QTRY_VERIFY(!view.busy() && !strip->model().dated().isEmpty());
    QTRY_COMPARE(view.timelineSlot()->height(), strip->height());
    // The opening runs its course, then a round of layout after it keeps the height.
    QPropertyAnimation *opening = nullptr;
    for (QPropertyAnimation *animation : view.findChildren<QPropertyAnimation *>())
        if (animation->targetObject() == view.timelineSlot())
            opening = animation;
    QVERIFY(opening);
    QTRY_COMPARE(opening->state(), QAbstractAnimation::Stopped);
    QCoreApplication::processEvents();
    QCOMPARE(view.timelineSlot()->height(), strip->height());

    QCOMPARE(strip->picker()->visibleRegion().boundingRect(), strip->picker()->rect());
    QVERIFY(strip->rowsArea()->geometry().bottom() < strip->height());
    if (strip->sidewaysBar()->isVisible())
        QVERIFY(strip->rowsArea()->geometry().bottom() < strip->sidewaysBar()->geometry().top());
    int whole = 0;
    for (QWidget *name : strip->nameColumn()->findChildren<QWidget *>())
        whole += name->visibleRegion().boundingRect() == name->rect();
    QVERIFY2(whole >= 2, qPrintable(u"%1 whole rows in a strip %2 px high"_s.arg(whole).arg(strip->height())));

    // The board scrolls as a whole only when the open strip leaves the columns too little.
    QVERIFY(view.boardScroll()->widget()->height() >= view.boardScroll()->widget()->minimumSizeHint().height());
}

QTEST_MAIN(TestBoardFit)
#include "tst_board_fit.moc"
