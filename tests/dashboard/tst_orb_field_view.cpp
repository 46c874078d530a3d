#include "dashboard/OrbFieldView.h"
#include "dashboard/YourTimeView.h"
#include "kit/BorderlessButton.h"
#include "data/AppPreferences.h"
#include "support/FakeMotion.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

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
    void hoverStopsAnOrb();
    void accessibleOrbs();
    void cardLifecycle();
};

namespace {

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

struct Field
{
    FakeMonotonicClock clock;
    FakeMotionPreferences motion;
    FakeSceneActivity scene;
    OrbFieldView view{OrbFieldEnvironment{clock, motion, scene}};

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
    QTest::newRow("no selection") << QSizeF(800, 400) << false << true << QRectF(0, 0, 800, 400);
    QTest::newRow("wide 400") << QSizeF(400, 400) << true << true << QRectF(0, 0, 82, 400);
    QTest::newRow("wide floor") << QSizeF(300, 400) << true << true << QRectF(0, 0, 80, 400);
    QTest::newRow("narrow 300") << QSizeF(500, 300) << true << false << QRectF(0, 0, 500, 96);
    QTest::newRow("narrow 250") << QSizeF(500, 250) << true << false << QRectF(0, 0, 500, 80);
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
    QCOMPARE(OrbFieldView::preview(entity(u"a"_s, 3725, 3), 7450), u"A · 1h 02m · 50% · 3 sessions"_s);
    QCOMPARE(OrbFieldView::preview(entity(u"a"_s, 3725, 1), 0), u"A · 1h 02m · 0% · 1 session"_s);
    QCOMPARE(OrbFieldView::preview(entity(u"a"_s, 10, 0), 7450), u"A · 0h 00m · 0% · 0 sessions"_s);
}

void TestOrbFieldView::toggleSuspendsPhysics()
{
    Field f;
    QSignalSpy requested(&f.view, &OrbFieldView::selectionRequested);
    const int before = f.view.physicsTicks();
    f.view.toggle(u"e1"_s);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested[0][0].value<std::optional<QString>>(), u"e1"_s);
    QCOMPARE(f.view.simulation().suspendUntil(), f.clock.now + OrbFieldView::kFlipSeconds);
    const QList<OrbSimulation::Node> nodes = f.view.simulation().nodes();
    f.clock.now += 0.35;
    f.view.advance();
    QCOMPARE(f.view.physicsTicks(), before);
    QCOMPARE(f.view.simulation().nodes(), nodes);
    f.clock.now += 0.02;
    f.view.advance();
    QCOMPARE(f.view.physicsTicks(), before + 1);
    // The selected orb holds still; the others drift on.
    f.view.toggle(u"e1"_s); // a second click clears
    QCOMPARE(requested[1][0].value<std::optional<QString>>(), std::nullopt);
}

void TestOrbFieldView::reduceMotionNeitherFlipsNorSuspends()
{
    Field f;
    f.motion.set(true);
    QVERIFY(f.view.frozen());
    f.view.toggle(u"e0"_s);
    QCOMPARE(f.view.simulation().suspendUntil(), 0.0);
    const int before = f.view.physicsTicks();
    f.view.advance();
    QCOMPARE(f.view.physicsTicks(), before + 1);
}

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
    const QList<OrbSimulation::Node> settled = f.view.simulation().nodes();
    f.view.advance();
    QCOMPARE(f.view.simulation().nodes(), settled);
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
    QTRY_VERIFY(f.view.timerFires() > 2);
    f.view.hide();
    QVERIFY(!f.view.ticking());
    const int fires = f.view.timerFires();
    QTest::qWait(2000);
    QCOMPARE(f.view.timerFires(), fires);
    f.view.show();
    QVERIFY(f.view.ticking());
    f.view.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!f.view.ticking());
    f.view.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(f.view.ticking());
}

void TestOrbFieldView::hoverStopsAnOrb()
{
    Field f(1);
    const QRectF orb = f.view.orbRect(u"e0"_s);
    f.view.hoverAt(orb.center());
    QCOMPARE(f.view.hovered(), u"e0"_s);
    const OrbSimulation::Node held = f.view.simulation().nodes()[0];
    f.view.advance();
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
    QCOMPARE(field->indexOfChild(orb), 1);
    QSignalSpy requested(&f.view, &OrbFieldView::selectionRequested);
    orb->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(requested.count(), 1);
}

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
    for (int i = 0; i < 30; ++i)
        orbs->advance();
    const OrbSimulation::Node b = orbs->simulation().nodes()[1];
    // Another period keeps the orbs of ids in both where they are.
    card.setAggregate(TimeAggregate{TimeGrouping::apps, Period::month, {entity(u"c"_s, 5), entity(u"b"_s, 200)}, 205, {}});
    QCOMPARE(card.orbField(), orbs);
    QCOMPARE(orbs->simulation().nodes()[1].nx, b.nx);
    // Away and back: a new simulation from the seeds.
    card.pickMode(YourTimeMode::bars);
    QVERIFY(!card.orbField());
    card.pickMode(YourTimeMode::orbs);
    QCOMPARE(card.orbField()->simulation().nodes()[0].nx, OrbSimulation::kSeedX[0]);
    // Pausing in the card freezes the field.
    card.pauseButton()->click();
    QVERIFY(card.orbField()->frozen());
}

QTEST_MAIN(TestOrbFieldView)
#include "tst_orb_field_view.moc"
