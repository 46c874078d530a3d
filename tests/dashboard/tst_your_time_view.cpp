/*
 * Drives the dashboard's time view through shown widgets. Data enters as aggregates built by the
 * helpers below, choices arrive through direct calls, menu actions, clicks or keys, and results
 * are read back from texts, geometry and signals. Mode, selection and companion card are tied
 * together: a selection brings the card out, and losing the selection puts it away. Fades and
 * slides run over several event loop turns, so checks on final geometry or visibility wait, while
 * checks on state read at once. The last test goes one level up and follows the view's signals
 * through the whole dashboard.
 */
#include "DashboardFixture.h"

#include "dashboard/BarGraphView.h"
#include "dashboard/CompanionCard.h"
#include "dashboard/GroupingSwitch.h"
#include "dashboard/YourTimeGraphArea.h"
#include "dashboard/YourTimeView.h"
#include "kit/BorderlessButton.h"
#include "kit/LinkButton.h"
#include "kit/MenuPill.h"
#include "platform/UserDefaults.h"
#include "support/FakeMotion.h"
#include "support/TestEnvironment.h"

#include <QAbstractAnimation>
#include <QLocale>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestYourTimeView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Texts such as "$1,250/hr" depend on the default locale's separators, so it is pinned before
    // the first test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void emptyPeriodInEveryView();
    void viewChoiceIsStored();
    void colorKeyFollowsGroupingAndView();
    void selectionRules();
    void graphAreaWidth();
    void companionLayouts();
    void barsToggleSelection();
    void companionActions();
    void escapeClosesOnce();
    void dashboardInspectsThroughBoth();
};

namespace {

// The name is the upper-cased id, which is why the row for "a" is later expected to announce
// itself as "A, 1h 00m".
TimeEntity entity(const QString &id, qint64 seconds, QList<AppShare> apps = {})
{
    TimeEntity e = DashboardFixture::project(id, id.toUpper(), seconds);
    e.apps = apps;
    e.baseColor = ColorToken::fixedColor(0x3366cc);
    return e;
}

// The total is summed from the entities, so shares and the tracked time agree with the rows. The
// aggregate is stamped as projects whatever grouping the view is set to.
TimeAggregate aggregate(QList<TimeEntity> entities, Period period = Period::week)
{
    qint64 total = 0;
    for (const TimeEntity &e : entities)
        total += e.seconds;
    return TimeAggregate{TimeGrouping::projects, period, entities, total, {}};
}

AppShare app(const QString &key, qint64 seconds)
{
    return AppShare{key, key, ColorToken::fixedColor(0xcc3333), seconds};
}

// Member order matters: the view is built from the members above it and is destroyed before them,
// and the environment stands before the preferences are created.
struct Card
{
    TestEnvironment env;
    AppPreferences preferences;
    FakeMonotonicClock clock;
    FakeMotionPreferences motion;
    FakeSceneActivity scene;
    YourTimeView view{preferences, OrbFieldEnvironment{clock, motion, scene}};

    Card(int width = 900)
    {
        view.resize(width, 700);
        view.show();
        // Lets the pending show and layout events run, so tests start from a laid-out view.
        QCoreApplication::processEvents();
    }
};

}

void TestYourTimeView::emptyPeriodInEveryView()
{
    Card card;
    card.view.setGrouping(TimeGrouping::projects);
    card.view.setAggregate(aggregate({}));
    for (const YourTimeMode mode : YourTimeModeInfo::allCases) {
        card.view.pickMode(mode);
        QVERIFY(card.view.showsEmptyNote());
        QCOMPARE(card.view.totalText(), u"0h 00m tracked"_s);
        QVERIFY(card.view.colorKeyNames().isEmpty());
        // isVisibleTo asks whether the button would show inside the view. Pausing is offered for
        // the orbs alone.
        QCOMPARE(card.view.pauseButton()->isVisibleTo(&card.view), mode == YourTimeMode::orbs);
    }
    // The loop leaves the view in the last mode of allCases, so this is that mode's hint.
    QCOMPARE(card.view.hintText(), u"Hover for a peek · Click to explore"_s);
    // 360000 s is 100 hours: hours keep counting past 24 and are not turned into days.
    card.view.setAggregate(aggregate({entity(u"a"_s, 360000)}));
    QCOMPARE(card.view.totalText(), u"100h 00m tracked"_s);
    QVERIFY(!card.view.showsEmptyNote());
}

void TestYourTimeView::viewChoiceIsStored()
{
    TestEnvironment env;
    // Has to be stored before the preferences object below is created, so that it starts from the
    // bad value.
    UserDefaults::open()->setValue(AppPreferences::kYourTimeModeKey, u"sideways"_s);
    AppPreferences preferences;
    FakeMonotonicClock clock;
    FakeMotionPreferences motion;
    FakeSceneActivity scene;
    const OrbFieldEnvironment orbs{clock, motion, scene};
    {
        YourTimeView view(preferences, orbs);
        view.show();
        QCOMPARE(view.mode(), YourTimeMode::orbs); // an unknown value reads as orbs
        const QList<QAction *> items = view.viewPicker()->menu()->actions();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[1]->text(), u"Bar graph"_s);
        // Triggering the action takes the same path as a user's pick. The menu says "Bar graph"
        // while the closed picker shows the shorter "Bars".
        items[1]->trigger();
        QCOMPARE(view.mode(), YourTimeMode::bars);
        QCOMPARE(view.viewPicker()->text(), u"Bars"_s);
        QCOMPARE(view.hintText(), u"Click a bar to inspect"_s);
    }
    QCOMPARE(UserDefaults::open()->value(AppPreferences::kYourTimeModeKey).toString(), u"bars"_s);
    // A second view on the same preferences starts in the mode the first one left behind.
    YourTimeView again(preferences, orbs);
    again.show();
    QCOMPARE(again.mode(), YourTimeMode::bars);
}

void TestYourTimeView::colorKeyFollowsGroupingAndView()
{
    Card card;
    card.view.pickMode(YourTimeMode::bars);
    // Resolve occurs in both entities but is listed once. It sums to 130 s against Premiere's 60
    // and still comes second, so the key is not ordered by summed time.
    card.view.setAggregate(aggregate({entity(u"a"_s, 100, {app(u"Premiere"_s, 60), app(u"Resolve"_s, 40)}),
                                      entity(u"b"_s, 90, {app(u"Resolve"_s, 90)})}));
    QVERIFY(card.view.colorKeyNames().isEmpty()); // grouping by apps
    card.view.setGrouping(TimeGrouping::projects);
    QCOMPARE(card.view.colorKeyNames(), (QStringList{u"Premiere"_s, u"Resolve"_s}));
    card.view.pickMode(YourTimeMode::luminous);
    QVERIFY(card.view.colorKeyNames().isEmpty());
}

void TestYourTimeView::selectionRules()
{
    Card card;
    card.view.pickMode(YourTimeMode::bars);
    card.view.setAggregate(aggregate({entity(u"a"_s, 100), entity(u"b"_s, 50)}));
    card.view.select(u"a"_s);
    QVERIFY(card.view.graphArea()->cardShown());
    card.view.pickMode(YourTimeMode::orbs); // kept across view switches
    QCOMPARE(card.view.selectedId(), u"a"_s);
    card.view.setAggregate(aggregate({entity(u"a"_s, 120)})); // a refresh that keeps the id
    QCOMPARE(card.view.selectedId(), u"a"_s);
    QCOMPARE(card.view.companion()->entity().seconds, 120);
    // The selected id is missing from the new data, so the selection is dropped and the card goes
    // with it.
    card.view.setAggregate(aggregate({entity(u"b"_s, 120)}));
    QCOMPARE(card.view.selectedId(), std::nullopt);
    QVERIFY(!card.view.graphArea()->cardShown());

    card.view.setAggregate(aggregate({entity(u"b"_s, 120)}));
    card.view.select(u"b"_s);
    card.view.setAggregate(aggregate({entity(u"b"_s, 120)}, Period::month));
    QCOMPARE(card.view.selectedId(), std::nullopt); // another period

    // Selects again, since the period change cleared the selection and the grouping change needs
    // one to clear.
    card.view.select(u"b"_s);
    QSignalSpy picked(&card.view, &YourTimeView::groupingPicked);
    card.view.groupingSwitch()->segment(TimeGrouping::projects)->click();
    QCOMPARE(picked.count(), 1);
    QCOMPARE(card.view.selectedId(), std::nullopt); // another grouping
    QCOMPARE(card.view.groupingSwitch()->grouping(), TimeGrouping::projects);
}

void TestYourTimeView::graphAreaWidth()
{
    CompanionCard *card = new CompanionCard;
    YourTimeGraphArea area(card);
    area.resize(640, 400);
    // The area has its own show(graph, layout), which hides the inherited show(), so the base
    // class must be named.
    area.QWidget::show();
    // 640 is the first width that counts as wide; one pixel less switches to the narrow
    // arrangement.
    QVERIFY(area.wide());
    area.resize(639, 400);
    QVERIFY(!area.wide());
}

void TestYourTimeView::companionLayouts()
{
    CompanionCard *card = new CompanionCard;
    YourTimeGraphArea area(card);
    // Declared after the area so that it is destroyed first. A stack widget still parented to the
    // area when the area dies would be deleted twice.
    QWidget graph;
    area.resize(800, 400);
    area.show(&graph, YourTimeGraphArea::Layout::graph);
    area.QWidget::show();
    area.setCardShown(true);
    // Wide: the card is 300 across at the right edge, 800 - 300 = 500, over the full height. The
    // graph gives up that width plus a gap of 16, leaving 484.
    QCOMPARE(area.cardTarget(), QRect(500, 0, 300, 400));
    QCOMPARE(graph.width(), 800 - 300 - 16);
    // The target is known at once, but the card's real geometry reaches it when the animation
    // ends.
    QTRY_VERIFY(!area.cardAnimation());
    QCOMPARE(card->geometry(), area.cardTarget());
    area.show(&graph, YourTimeGraphArea::Layout::orbs);
    QCOMPARE(graph.width(), 800); // the card lies over the orbs
    area.resize(600, 400);
    // At 600 the area is narrow, so the card becomes a full-width strip 190 high at the bottom,
    // its top at 210.
    QCOMPARE(area.cardTarget(), QRect(0, 400 - 190, 600, 190));
    area.setCardShown(false);
    QTRY_VERIFY(!card->isVisible());
}

void TestYourTimeView::barsToggleSelection()
{
    Card card;
    card.view.pickMode(YourTimeMode::bars);
    card.view.setAggregate(aggregate({entity(u"a"_s, 3600, {app(u"x"_s, 1), app(u"y"_s, 1)}),
                                      entity(u"b"_s, 900, {app(u"x"_s, 1)})}));
    // These row pointers are used across both clicks, so selecting must keep the same row widgets
    // alive.
    const QList<BarGraphRow *> rows = card.view.barGraph()->rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0]->accessibleName(), u"A, 1h 00m"_s);
    QVERIFY(rows[0]->blooms());
    QVERIFY(!rows[1]->blooms());
    // Bars are scaled to the longest row, not the total: 900 of 3600 s fills a quarter, where 900
    // of 4500 would fill a fifth.
    QCOMPARE(rows[1]->fillWidth(), rows[1]->width() / 4.0);
    rows[1]->click();
    QCOMPARE(card.view.selectedId(), u"b"_s);
    QVERIFY(rows[1]->selected());
    rows[1]->click();
    QCOMPARE(card.view.selectedId(), std::nullopt);
}

void TestYourTimeView::companionActions()
{
    CompanionCard card;
    QSignalSpy inspect(&card, &CompanionCard::inspectRequested);
    TimeEntity e = entity(u"p1"_s, 7200);
    e.planned->price = 2500;
    e.allTimeSeconds = 7200;
    e.sessionCount = 3;
    // 7200 of 14400 s gives the 50%, and a price of 2500 over 7200 s, two hours, gives 1250 an
    // hour.
    card.setInputs(e, 14400, Period::week);
    QCOMPARE(card.kindText(), u"PROJECT"_s);
    QCOMPARE(card.shareText(), u"50% of this week · 3 sessions"_s);
    QCOMPARE(card.factTexts().value(0), u"$1,250/hr"_s);
    card.inspectButton()->click();
    QCOMPARE(inspect.count(), 1);
    QCOMPARE(inspect[0][0].value<PlannedProject>().id, u"p1"_s);

    // Unassigned time has no project to open, so the button is gone and inspectButton() returns
    // null. The facts vanish too, although the price is still set.
    e.isUnassigned = true;
    card.setInputs(e, 14400, Period::week);
    QVERIFY(!card.inspectButton());
    QVERIFY(card.factTexts().isEmpty());
}

void TestYourTimeView::escapeClosesOnce()
{
    Card card;
    card.view.pickMode(YourTimeMode::bars);
    card.view.setAggregate(aggregate({entity(u"a"_s, 100)}));
    QVERIFY(!card.view.companion()->escape()->isEnabled());
    card.view.select(u"a"_s);
    // A window shortcut reacts only while its window is active, so the key must wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&card.view));
    QSignalSpy closed(card.view.companion(), &CompanionCard::closeRequested);
    QTest::keyClick(&card.view, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(card.view.selectedId(), std::nullopt);
    // The selection clears at once, but the card stays visible until its closing animation is
    // done.
    QTRY_VERIFY(!card.view.companion()->isVisible());
    QVERIFY(!card.view.companion()->escape()->isEnabled());
}

void TestYourTimeView::dashboardInspectsThroughBoth()
{
    DashboardFixture f;
    auto view = f.makeView();
    view->show();
    f.settle();
    // Emitted from outside in place of a click on the card. The tab switch has to come before the
    // inspect request in what is sent.
    Q_EMIT view->card()->inspectRequested(*entity(u"p9"_s, 100).planned);
    f.settle();
    QCOMPARE(f.sent, (QStringList{u"tab:projects"_s, u"inspect:p9"_s}));
    view->card()->groupingSwitch()->segment(TimeGrouping::projects)->click();
    f.settle();
    QCOMPARE(view->grouping(), TimeGrouping::projects);
    QCOMPARE(f.cardCalls, 1);
}

// Widgets need a full application object, which this main creates. The moc include is needed
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestYourTimeView)
#include "tst_your_time_view.moc"
