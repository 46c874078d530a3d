/*
 * Checks the queue between those who ask for a tab and the listener that acts on it. send() only
 * stores a request; the event loop delivers it later, in order, and a request without a listener
 * stays pending. The tests therefore alternate send, listen and event processing, and compare
 * pendingCount() with what arrived.
 */
#include "kit/TabSwitchBus.h"

#include <QTest>

class TestTabSwitchBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void waitsForListenerAndKeepsOrder();
    void neverDeliversInsideSendersCall();
    void stoppedListenerLeavesRequestsForTheNext();
    void destroyedListenerReceivesNothing();
};

namespace {
// The lambda captures `this`, so a Recorder must not be moved or copied once it listens. `owner`
// identifies the listener to the bus and is what stopListening() is given.
struct Recorder
{
    QObject owner;
    QList<AppTab> received;
    void listenOn(TabSwitchBus &bus)
    {
        bus.listen(&owner, [this](AppTab tab) { received << tab; });
    }
};
}

void TestTabSwitchBus::waitsForListenerAndKeepsOrder()
{
    TabSwitchBus bus;
    bus.send(AppTab::projects);
    bus.send(AppTab::invoices);
    // Runs a turn with nobody listening, to show that requests survive it.
    QCoreApplication::processEvents();
    QCOMPARE(bus.pendingCount(), 2);

    Recorder recorder;
    recorder.listenOn(bus);
    bus.send(AppTab::archive);
    QTRY_COMPARE(recorder.received,
                 QList<AppTab>({AppTab::projects, AppTab::invoices, AppTab::archive}));
    QCOMPARE(bus.pendingCount(), 0);
}

void TestTabSwitchBus::neverDeliversInsideSendersCall()
{
    TabSwitchBus bus;
    Recorder recorder;
    recorder.listenOn(bus);
    QCoreApplication::processEvents();
    bus.send(AppTab::finance);
    // Checked before the event loop runs again: a delivery inside send() would already show here.
    QVERIFY(recorder.received.isEmpty());
    QTRY_COMPARE(recorder.received, QList<AppTab>({AppTab::finance}));

    // A request sent from inside a delivery waits for the handler to return.
    QList<AppTab> order;
    QObject owner;
    bus.listen(&owner, [&](AppTab tab) {
        // Sends before it appends. If the nested request were delivered at once, insights would be
        // in the list ahead of projects.
        if (tab == AppTab::projects)
            bus.send(AppTab::insights);
        order << tab;
    });
    bus.send(AppTab::projects);
    QTRY_COMPARE(order, QList<AppTab>({AppTab::projects, AppTab::insights}));
}

void TestTabSwitchBus::stoppedListenerLeavesRequestsForTheNext()
{
    TabSwitchBus bus;
    Recorder first;
    first.listenOn(bus);
    bus.send(AppTab::insights);
    QTRY_COMPARE(first.received.size(), 1);

    bus.stopListening(&first.owner);
    bus.send(AppTab::archive);
    QCoreApplication::processEvents();
    QCOMPARE(first.received.size(), 1);
    // The request sent after stopListening() is held back, not lost, and goes to the second
    // recorder.
    QCOMPARE(bus.pendingCount(), 1);

    Recorder second;
    second.listenOn(bus);
    QTRY_COMPARE(second.received, QList<AppTab>({AppTab::archive}));
}

void TestTabSwitchBus::destroyedListenerReceivesNothing()
{
    TabSwitchBus bus;
    auto *owner = new QObject;
    int calls = 0;
    bus.listen(owner, [&](AppTab) { ++calls; });
    bus.send(AppTab::projects);
    delete owner; // before the delivery turn
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
    // The delivery that found its owner gone did not use up the request.
    QCOMPARE(bus.pendingCount(), 1);
    QVERIFY(!bus.hasListener());
}

QTEST_GUILESS_MAIN(TestTabSwitchBus)
#include "tst_tab_switch_bus.moc"
