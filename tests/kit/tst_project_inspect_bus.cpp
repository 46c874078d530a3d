/*
 * Checks a bus that hands string ids to one listener at a time. Ids are delivered from the event
 * loop, in the order sent, and stay pending while nobody listens. The tests therefore run
 * processEvents() before they look at what arrived.
 */
#include "kit/ProjectInspectBus.h"

#include <QTest>

class TestProjectInspectBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void heldUntilAListenerComes();
    void leavingListenerLosesNothing();
    void oneListenerAtATime();
};

void TestProjectInspectBus::heldUntilAListenerComes()
{
    ProjectInspectBus bus;
    bus.send(QStringLiteral("a"));
    bus.send(QStringLiteral("b"));
    QCoreApplication::processEvents();
    QCOMPARE(bus.pending(), (QStringList{"a", "b"}));

    QObject board;
    QStringList got;
    bus.listen(&board, [&](const QString &id) { got.append(id); });
    QVERIFY(got.isEmpty()); // never inside the listener's own call
    QCoreApplication::processEvents();
    QCOMPARE(got, (QStringList{"a", "b"}));
    QCoreApplication::processEvents();
    QCOMPARE(got.size(), 2); // once each
}

void TestProjectInspectBus::leavingListenerLosesNothing()
{
    ProjectInspectBus bus;
    QStringList got;
    {
        QObject board;
        bus.listen(&board, [&](const QString &id) {
            got.append(id);
            // The listener leaves in the middle of a delivery, with "b" still waiting: "b" has to
            // stay pending, ahead of the later "c".
            bus.stopListening(&board); // leaves after the first
        });
        bus.send(QStringLiteral("a"));
        bus.send(QStringLiteral("b"));
        QCoreApplication::processEvents();
        QCOMPARE(got, QStringList{"a"});
    }
    bus.send(QStringLiteral("c")); // the board is gone: held
    QCoreApplication::processEvents();
    QCOMPARE(bus.pending(), (QStringList{"b", "c"}));

    QObject next;
    bus.listen(&next, [&](const QString &id) { got.append(id); });
    QCoreApplication::processEvents();
    // "a" came through the first listener; a second "a" here would mean it was delivered twice.
    QCOMPARE(got, (QStringList{"a", "b", "c"}));
}

void TestProjectInspectBus::oneListenerAtATime()
{
    ProjectInspectBus bus;
    QObject first, second;
    QStringList a, b;
    bus.listen(&first, [&](const QString &id) { a.append(id); });
    // Takes over from the first listener without a stopListening() in between.
    bus.listen(&second, [&](const QString &id) { b.append(id); });
    bus.stopListening(&first); // not the listener: changes nothing
    bus.send(QStringLiteral("x"));
    QCoreApplication::processEvents();
    QVERIFY(a.isEmpty());
    QCOMPARE(b, QStringList{"x"});
}

// Plain QObjects and an event loop are enough here, so no GUI application is made.
QTEST_GUILESS_MAIN(TestProjectInspectBus)
#include "tst_project_inspect_bus.moc"
