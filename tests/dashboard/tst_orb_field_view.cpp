/*
 * Drives the orb field widget with a fake clock, a fake motion setting and a fake window activity,
 * and checks its geometry, physics, timer, repainting, accessibility and life inside its card.
 * Tests that need a live widget build a Field, which fills and shows one, then act on it as a user
 * or the system would. Physics goes forward in two ways: advance() and advanceBy() step directly
 * without the clock being moved, while the widget's own timer takes the steps the fake clock makes
 * due and needs a running event loop. Tests that compare exact step counts depend on keeping these
 * two apart.
 */
#include "dashboard/OrbFieldKeys.h"
#include "dashboard/OrbFieldTicker.h"
#include "dashboard/OrbFieldView.h"
#include "dashboard/YourTimeView.h"
#include "kit/BorderlessButton.h"
#include "data/AppPreferences.h"
#include "support/FakeMotion.h"
#include "support/TestEnvironment.h"
#include "support-ui/AccessibleEvents.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, which then runs once per row.
class TestOrbFieldView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldRect_data();
    void fieldRect();
    void preview();
    void toggleSuspendsPhysics();
    void reduceMotionNeitherFlipsNorSuspends();
    void outsideSelectionDoesNotAnimate();
    void frozenTickMovesNothing();
    void ticksOnlyWhileShown();
    void tickRestsOnceSettled_data();
    void tickRestsOnceSettled();
    void crowdedFieldRestsUntilHovered();
    void repaintsOnlyWhereOrbsMoved();
    void slowOrbsTakeSeveralStepsAWake();
    void hoverStopsAnOrb();
    void accessibleOrbs();
    void onlyOrbsTakeTheFocus();
    void cardLifecycle();
};

namespace {

// The name is the id in capitals, so "e1" reads "E1" in the preview texts that tests compare.
// Tests that check those texts also rely on the default of one session, which gives the singular
// "1 session".
TimeEntity entity(const QString &id, qint64 seconds, qint64 sessions = 1)
{
    TimeEntity e;
    e.id = id;
    e.name = id.toUpper();
    e.initials = id.left(2).toUpper();
    e.seconds = seconds;
    e.sessionCount = sessions;
    e.baseColor = ColorToken::fixedColor(0x3366cc);
    return e;
}

// Advances until the tick rests; false if it still runs after `most` ticks.
bool advanceUntilRest(OrbFieldView &view, int most = 200)
{
    // The tick is checked before each step, so a field already at rest returns true without
    // stepping.
    for (int i = 0; i < most && view.ticking(); ++i)
        view.advance();
    // Asks again after the loop, so coming to rest on the very last allowed step still counts.
    return !view.ticking();
}

// Adds up the regions of the paint events sent to one widget. Clear painted to start a new
// measurement, since it only grows otherwise.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the event go on to the widget, which still has to paint itself.
        return false;
    }
    QRegion painted;
};

// True when no pixel of rect lies outside region. The rectangle is first widened to whole pixels,
// so an edge at 10.4 needs the pixel starting at 10 as well. An empty rectangle is always covered.
bool covers(const QRegion &region, const QRectF &rect)
{
    return (QRegion(rect.toAlignedRect()) - region).isEmpty();
}

// A shown 800 × 400 view with its fakes. Changing clock, motion or scene is seen by the view at
// once, because its environment refers to these same objects.
struct Field
{
    FakeMonotonicClock clock;
    FakeMotionPreferences motion;
    FakeSceneActivity scene;
    // Declared last on purpose: members are built in order and destroyed in reverse, so the fakes
    // exist before the view and outlive it.
    OrbFieldView view{OrbFieldEnvironment{clock, motion, scene}};

    // Entity i has i + 1 hours, so the default three have 1, 2 and 3 hours and add up to the total
    // of 6. The total stays at 6 hours for other counts: with two orbs the shares are still 16%
    // and 33%.
    explicit Field(int count = 3)
    {
        QList<TimeEntity> list;
        for (int i = 0; i < count; ++i)
            list << entity(u"e%1"_s.arg(i), 3600 * (i + 1));
        view.setEntities(list, 3600 * 6);
        view.resize(800, 400);
        view.show();
    }
};

}

void TestOrbFieldView::fieldRect_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QRectF>("rect");
    // Without a selection the orbs get the whole area. With one, a wide layout leaves them a strip
    // on the left and a narrow layout a strip at the top.
    QTest::newRow("no selection") << QSizeF(800, 400) << false << true << QRectF(0, 0, 800, 400);
    QTest::newRow("wide 400") << QSizeF(400, 400) << true << true << QRectF(0, 0, 82, 400);
    // The strip does not get thinner than 80: a width of 400 gives 82, but 300 stops at 80.
    QTest::newRow("wide floor") << QSizeF(300, 400) << true << true << QRectF(0, 0, 80, 400);
    // Both narrow rows come to 0.32 of the height: 300 gives 96 and 250 gives 80.
    QTest::newRow("narrow 300") << QSizeF(500, 300) << true << false << QRectF(0, 0, 500, 96);
    QTest::newRow("narrow 250") << QSizeF(500, 250) << true << false << QRectF(0, 0, 500, 80);
    // A side of 1 or 0 leaves no room for a field, and the result is a null rectangle rather than
    // a tiny or negative one.
    QTest::newRow("size 1") << QSizeF(1, 400) << false << true << QRectF();
    QTest::newRow("height 0") << QSizeF(400, 0) << true << true << QRectF();
}

void TestOrbFieldView::fieldRect()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, selected);
    QFETCH(bool, wide);
    QFETCH(QRectF, rect);
    QCOMPARE(OrbFieldView::fieldRect(size, selected, wide), rect);
}

void TestOrbFieldView::preview()
{
    // 3725 s is 1h 02m 05s, and the odd seconds are dropped. The share is 3725 / 7450 = 50%.
    QCOMPARE(OrbFieldView::preview(entity(u"a"_s, 3725, 3), 7450), u"A · 1h 02m · 50% · 3 sessions"_s);
    // A total of 0 must give 0% instead of a division by zero.
    QCOMPARE(OrbFieldView::preview(entity(u"a"_s, 3725, 1), 0), u"A · 1h 02m · 0% · 1 session"_s);
    QCOMPARE(OrbFieldView::preview(entity(u"a"_s, 10, 0), 7450), u"A · 0h 00m · 0% · 0 sessions"_s);
}

// A click starts a flip during which the physics stands still. The event loop does not run here,
// so the timer cannot add steps and the counts are exact.
void TestOrbFieldView::toggleSuspendsPhysics()
{
    Field f;
    QSignalSpy requested(&f.view, &OrbFieldView::selectionRequested);
    const int before = f.view.physicsTicks();
    f.view.toggle(u"e1"_s);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested[0][0].value<std::optional<QString>>(), u"e1"_s);
    // The suspension is an end time on the fake clock, so moving clock.now is enough to let it run
    // out.
    QCOMPARE(f.view.simulation().suspendUntil(), f.clock.now + OrbFieldView::kFlipSeconds);
    const QList<OrbSimulation::Node> nodes = f.view.simulation().nodes();
    // 0.35 s after the click the flip is still on: advance() neither counts a step nor moves a
    // node. Another 0.02 s ends it, and the next advance() counts one step.
    f.clock.now += 0.35;
    f.view.advance();
    QCOMPARE(f.view.physicsTicks(), before);
    QCOMPARE(f.view.simulation().nodes(), nodes);
    f.clock.now += 0.02;
    f.view.advance();
    QCOMPARE(f.view.physicsTicks(), before + 1);
    // The selected orb holds still; the others drift on.
    f.view.toggle(u"e1"_s); // a second click clears
    // The view remembers the selection from its own first click, so the same id now asks for no
    // selection.
    QCOMPARE(requested[1][0].value<std::optional<QString>>(), std::nullopt);
}

void TestOrbFieldView::reduceMotionNeitherFlipsNorSuspends()
{
    Field f;
    f.motion.set(true);
    QVERIFY(f.view.frozen());
    f.view.toggle(u"e0"_s);
    // 0.0 means that no suspension was ever set. The step is counted directly after the click,
    // although a frozen field does not drift.
    QCOMPARE(f.view.simulation().suspendUntil(), 0.0);
    const int before = f.view.physicsTicks();
    f.view.advance();
    QCOMPARE(f.view.physicsTicks(), before + 1);
}

// A selection set from outside, unlike toggle(), does not start the flip, so the next advance()
// counts a step without the clock moving.
void TestOrbFieldView::outsideSelectionDoesNotAnimate()
{
    Field f;
    f.view.setSelectedId(u"e0"_s);
    QCOMPARE(f.view.simulation().suspendUntil(), 0.0);
    const int before = f.view.physicsTicks();
    f.view.advance();
    QCOMPARE(f.view.physicsTicks(), before + 1);
}

void TestOrbFieldView::frozenTickMovesNothing()
{
    Field f;
    f.view.setPaused(true);
    for (int i = 0; i < 10; ++i)
        f.view.advance(); // settles whatever overlap is left
    // The reference is taken only after the settling steps, because a frozen field may still push
    // overlapping orbs apart.
    const QList<OrbSimulation::Node> settled = f.view.simulation().nodes();
    f.view.advance();
    QCOMPARE(f.view.simulation().nodes(), settled);
    // The window goes inactive before the pause is lifted, so one cause of freezing is in force
    // throughout and the orbs get no chance to drift.
    f.scene.set(false);
    f.view.setPaused(false);
    QVERIFY(f.view.frozen()); // an inactive window freezes too
    f.view.advance();
    QCOMPARE(f.view.simulation().nodes(), settled);
    f.scene.set(true);
    f.view.advance();
    QVERIFY(f.view.simulation().nodes() != settled);
}

void TestOrbFieldView::ticksOnlyWhileShown()
{
    Field f;
    QVERIFY(f.view.ticking());
    // The timer fires only while events are processed, hence the waiting check.
    QTRY_VERIFY(f.view.timerFires() > 2);
    f.view.hide();
    QVERIFY(!f.view.ticking());
    const int fires = f.view.timerFires();
    // Real time has to pass here: a timer left running behind the hidden widget would show up as
    // further fires.
    QTest::qWait(2000);
    QCOMPARE(f.view.timerFires(), fires);
    f.view.show();
    QVERIFY(f.view.ticking());
    // Minimizing counts as not shown. The window state may change only once events are handled, so
    // both directions are polled.
    f.view.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!f.view.ticking());
    f.view.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(f.view.ticking());
}

void TestOrbFieldView::tickRestsOnceSettled_data()
{
    QTest::addColumn<int>("cause");
    // The number picks the branch in freeze(), so the three causes of a frozen field go through
    // one and the same sequence.
    QTest::newRow("inactive window") << 0;
    QTest::newRow("paused") << 1;
    QTest::newRow("reduced motion") << 2;
}

void TestOrbFieldView::tickRestsOnceSettled()
{
    QFETCH(int, cause);
    Field f;
    const auto freeze = [&](bool on) {
        switch (cause) {
        // Inverted, because the scene flag means active while freeze(true) asks for the opposite.
        case 0: f.scene.set(!on); break;
        case 1: f.view.setPaused(on); break;
        default: f.motion.set(on); break;
        }
    };
    for (int i = 0; i < 30; ++i)
        f.view.advance();
    QVERIFY(f.view.ticking()); // drifting orbs keep it going
    freeze(true);
    // Freezing does not stop the tick by itself. The steps that follow find nothing left to move
    // and let it rest, here within five.
    QVERIFY(f.view.ticking());
    QVERIFY(advanceUntilRest(f.view, 5));
    const QList<OrbSimulation::Node> rested = f.view.simulation().nodes();
    // What could move the field wakes the tick; a frozen one rests again at once.
    f.view.resize(700, 400);
    QVERIFY(f.view.ticking());
    QVERIFY(advanceUntilRest(f.view));
    f.view.resize(800, 400);
    QVERIFY(advanceUntilRest(f.view));
    QCOMPARE(f.view.simulation().nodes().size(), rested.size());
    // Lifting the cause has to wake the tick, otherwise a rested field would stay still for good.
    freeze(false);
    QVERIFY(f.view.ticking());
    f.view.advance();
    QVERIFY(f.view.simulation().nodes() != rested);
    QVERIFY(f.view.ticking());
}

// Rest is not the same as frozen: a field that is free to move also stops ticking when its steps
// no longer get the orbs anywhere.
void TestOrbFieldView::crowdedFieldRestsUntilHovered()
{
    Field f(14);
    f.view.resize(320, 220);
    QVERIFY(!f.view.frozen());
    // So many orbs in so little room push each other back as fast as they drift.
    QVERIFY(advanceUntilRest(f.view, 2000));
    QVERIFY(!f.view.frozen());
    const QRectF orb = f.view.orbRect(f.view.orbIds().constFirst());
    f.view.hoverAt(orb.center());
    QVERIFY(f.view.ticking());
    // The point lies outside the view, so this ends the hover. The held orb is released and the
    // tick has to go on.
    f.view.hoverAt(QPointF(-50, -50));
    QVERIFY(f.view.ticking());
}

void TestOrbFieldView::repaintsOnlyWhereOrbsMoved()
{
    Field f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    PaintLog log(&f.view);
    // Lets the first full paint arrive and then discards it, as it would cover everything and make
    // the check below meaningless.
    QCoreApplication::processEvents();
    log.painted = QRegion();
    QHash<QString, QRectF> before;
    for (const QString &id : f.view.orbIds())
        before.insert(id, f.view.orbRect(id));
    for (int i = 0; i < 20; ++i)
        f.view.advance();
    QTRY_VERIFY(!log.painted.isEmpty());
    int moved = 0;
    for (const QString &id : f.view.orbIds()) {
        const QRectF now = f.view.orbRect(id);
        // An orb that still occupies the same whole pixels needs no repaint, so it is left out of
        // the count and the check.
        if (now.toAlignedRect() == before[id].toAlignedRect())
            continue;
        ++moved;
        // Both places matter: the old one to erase the orb, the new one to draw it.
        QVERIFY2(covers(log.painted, before[id]) && covers(log.painted, now), qPrintable(id));
    }
    QVERIFY(moved > 0);
    QVERIFY(!covers(log.painted, f.view.rect())); // never the whole card
}

// Two equal fields are driven over the same distance, one step by step and one in groups, to show
// that grouping saves wake-ups without changing the motion.
void TestOrbFieldView::slowOrbsTakeSeveralStepsAWake()
{
    Field stepwise;
    Field batched;
    for (int i = 0; i < 3; ++i) {
        stepwise.view.advance();
        batched.view.advance();
    }
    // Three orbs in 800 × 400 drift about a sixth of a pixel a step.
    QVERIFY(batched.view.stepsPerWake() > 1);
    QVERIFY(batched.view.stepsPerWake() <= 3);
    // Steps taken together follow the same trajectory as a frame at every step.
    for (int i = 0; i < 12; ++i)
        stepwise.view.advance();
    // Four groups of three match the twelve single steps above. With the three opening steps both
    // fields have taken 15.
    for (int i = 0; i < 4; ++i)
        batched.view.advanceBy(3);
    QCOMPARE(batched.view.simulation().nodes(), stepwise.view.simulation().nodes());
    // A wake-up takes every step the clock says is due, and not more.
    const int steps = batched.view.physicsTicks();
    batched.clock.now += 3 * OrbSimulation::kStep;
    QTRY_VERIFY(batched.view.physicsTicks() != steps);
    QCOMPARE(batched.view.physicsTicks(), steps + 3);
    // After a long stall, only a few steps are owed: the orbs do not race.
    batched.clock.now += 2.0;
    QTRY_VERIFY(batched.view.physicsTicks() != steps + 3);
    // Two seconds on the clock would make far more steps due than this bound allows. It is the
    // per-wake limit plus a margin of two, on top of the three steps already counted.
    QVERIFY(batched.view.physicsTicks() <= steps + 3 + OrbFieldTicker::kMostStepsPerWake + 2);
}

void TestOrbFieldView::hoverStopsAnOrb()
{
    Field f(1);
    const QRectF orb = f.view.orbRect(u"e0"_s);
    f.view.hoverAt(orb.center());
    QCOMPARE(f.view.hovered(), u"e0"_s);
    const OrbSimulation::Node held = f.view.simulation().nodes()[0];
    f.view.advance();
    // The position is unchanged after a full step, so the hovered orb is held by the simulation
    // and not just drawn still.
    QCOMPARE(f.view.simulation().nodes()[0].nx, held.nx);
    f.view.hoverAt(QPointF(-50, -50));
    QCOMPARE(f.view.hovered(), std::nullopt);
}

void TestOrbFieldView::accessibleOrbs()
{
    Field f(2);
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(&f.view);
    QVERIFY(field);
    QCOMPARE(field->childCount(), 2);
    QAccessibleInterface *orb = field->child(1);
    QCOMPARE(orb->text(QAccessible::Name), u"E1 · 2h 00m · 33% · 1 session"_s);
    QCOMPARE(orb->role(), QAccessible::Button);
    // child() and indexOfChild() must agree, since a reader uses both to find its way among the
    // orbs.
    QCOMPARE(field->indexOfChild(orb), 1);
    QSignalSpy requested(&f.view, &OrbFieldView::selectionRequested);
    // Pressing through the accessibility interface ends in the same signal as a click, so the
    // owner of the view handles one path.
    orb->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(requested.count(), 1);
}

// The field only holds the orbs: a reader is never offered to focus it, never
// told it has the focus, and always ends on the orb the keys reached.
void TestOrbFieldView::onlyOrbsTakeTheFocus()
{
    Field f(2);
    OrbFieldKeys::attach(&f.view);
    f.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.view));
    AccessibleEvents events;
    // Gives the newest focus event as role number and name, or an empty string if there was none.
    // The role is included so that focus landing on the container cannot pass for an orb.
    const auto lastFocus = [&events] {
        const QList<AccessibleEvents::Event> focus = events.of(QAccessible::Focus);
        return focus.isEmpty() ? QString() : QStringLiteral("%1 %2").arg(int(focus.last().role)).arg(focus.last().name);
    };
    const QString button = QString::number(int(QAccessible::Button));
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(&f.view);

    f.view.setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(lastFocus(), button + u" E0 · 1h 00m · 16% · 1 session"_s);
    QVERIFY(!field->state().focusable);
    QVERIFY(!field->state().focused);
    QVERIFY(!field->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    // The container passes the question on to the orb that has the focus, here the first one.
    QCOMPARE(field->focusChild(), field->child(0));

    QTest::keyClick(&f.view, Qt::Key_Right);
    QCOMPARE(lastFocus(), button + u" E1 · 2h 00m · 33% · 1 session"_s);
    QAccessibleInterface *orb = field->child(1);
    QVERIFY(orb->state().focused);
    // An orb offers only the press action, so a reader cannot ask it to take the focus by itself.
    QCOMPARE(orb->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
}

// Follows the field through its card: new figures, a change of mode and back, and the pause
// button.
void TestOrbFieldView::cardLifecycle()
{
    TestEnvironment env;
    AppPreferences preferences;
    preferences.setYourTimeMode(YourTimeMode::orbs);
    FakeMonotonicClock clock;
    FakeMotionPreferences motion;
    FakeSceneActivity scene;
    YourTimeView card(preferences, OrbFieldEnvironment{clock, motion, scene});
    card.resize(900, 700);
    card.show();
    const QList<TimeEntity> week{entity(u"a"_s, 100), entity(u"b"_s, 200)};
    card.setAggregate(TimeAggregate{TimeGrouping::apps, Period::week, week, 300, {}});
    OrbFieldView *orbs = card.orbField();
    QVERIFY(orbs && orbs->isVisible());
    // Moves the orbs away from their seeds first. Otherwise kept positions and freshly seeded ones
    // would look the same below.
    for (int i = 0; i < 30; ++i)
        orbs->advance();
    const OrbSimulation::Node b = orbs->simulation().nodes()[1];
    // Another period keeps the orbs of ids in both where they are.
    card.setAggregate(TimeAggregate{TimeGrouping::apps, Period::month, {entity(u"c"_s, 5), entity(u"b"_s, 200)}, 205, {}});
    QCOMPARE(card.orbField(), orbs);
    // "b" is second in both lists, so index 1 is the same orb before and after.
    QCOMPARE(orbs->simulation().nodes()[1].nx, b.nx);
    // Away and back: a new simulation from the seeds.
    card.pickMode(YourTimeMode::bars);
    // The card gives up the field in other modes, so the pointer taken earlier is not used from
    // here on; orbField() is asked again each time.
    QVERIFY(!card.orbField());
    card.pickMode(YourTimeMode::orbs);
    // No step has run since the switch, so the first orb still sits exactly on its seed.
    QCOMPARE(card.orbField()->simulation().nodes()[0].nx, OrbSimulation::kSeedX[0]);
    // Pausing in the card freezes the field.
    card.pauseButton()->click();
    QVERIFY(card.orbField()->frozen());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestOrbFieldView)
#include "tst_orb_field_view.moc"
