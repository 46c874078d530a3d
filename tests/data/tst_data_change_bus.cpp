#include "data/AppDataPaths.h"
#include "models/DashboardData.h"
#include "data/DataChangeBus.h"
#include "data/IdleSettingsStore.h"
#include "data/MajorSessionStore.h"
#include "data/SessionRecords.h"
#include "data/StateStore.h"
#include "support/FakeTracker.h"
#include "support/TestEnvironment.h"
#include "data/SignalFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
// One subscriber: counts batches and notes when the first one arrived.
struct Listener : QObject
{
    Listener(DataChangeBus &bus, QElapsedTimer &clock)
    {
        bus.subscribe(this, [this, &clock] {
            if (count++ == 0)
                firstAtMs = clock.elapsed();
        });
    }
    int count = 0;
    qint64 firstAtMs = -1;
};

// Notes the moment the bus emits each batch, before any queued delivery, so the
// spacing between batches is the bus's own and not the event loop's.
struct Batches : QObject
{
    explicit Batches(DataChangeBus &bus)
    {
        clock.start();
        connect(&bus, &DataChangeBus::dataChanged, this, [this] { atMs.append(clock.elapsed()); },
                Qt::DirectConnection);
    }
    QString describe() const
    {
        QStringList ms;
        for (qint64 at : atMs)
            ms << QString::number(at);
        return ms.join(u' ');
    }
    qint64 quietMs() const { return clock.elapsed() - (atMs.isEmpty() ? 0 : atMs.last()); }
    QElapsedTimer clock;
    QList<qint64> atMs;
};

void settle(int ms = DataChangeBus::coalesceMs + 200)
{
    QTest::qWait(ms);
}

// How long the event loop takes to get its next turn: on a loaded machine the whole
// process can wait for the CPU, and that wait is not the bus's doing.
qint64 nextLoopTurnMs(const QElapsedTimer &clock)
{
    qint64 at = -1;
    QTimer::singleShot(0, [&] { at = clock.elapsed(); });
    while (at < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return at;
}
}

class TestDataChangeBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstWriteReachesEverySubscriberAtOnce();
    void burstIsCoalesced();
    void changesAnywhereInTheTree_data();
    void changesAnywhereInTheTree();
    void subscriptionEndsWithItsReceiver();
    void failedStartIsRetried();
    void idleProgramSettles();
};

void TestDataChangeBus::firstWriteReachesEverySubscriberAtOnce()
{
    TestEnvironment env;
    DataChangeBus bus;
    QVERIFY(bus.start());
    QVERIFY(bus.start()); // a second screen starting it changes nothing
    QVERIFY(QDir(env.dataDir()).exists());
    settle();

    QElapsedTimer clock;
    Listener a(bus, clock), b(bus, clock);
    QVERIFY(env.writeDataFile(QStringLiteral("clients.json"), "[]"));
    clock.start(); // the change exists from here on
    const qint64 stalledMs = nextLoopTurnMs(clock);
    QTRY_VERIFY_WITH_TIMEOUT(a.count > 0 && b.count > 0, 5000);
    // Well inside the coalescing window: the first change is not held back.
    const qint64 latencyMs = qMax(a.firstAtMs, b.firstAtMs) - stalledMs;
    QVERIFY2(latencyMs < 100, qPrintable(QStringLiteral("%1 ms after the write, loop stalled %2 ms")
                                             .arg(latencyMs).arg(stalledMs)));
    settle();
    QVERIFY(a.count <= 2 && b.count <= 2);
}

void TestDataChangeBus::burstIsCoalesced()
{
    TestEnvironment env;
    DataChangeBus bus;
    QVERIFY(bus.start());
    FakeTracker tracker(env.dataDir());
    QElapsedTimer clock;
    Listener a(bus, clock), b(bus, clock);
    Batches batches(bus);
    // Ten writes 30 ms apart on a fixed schedule, so a slow wait does not push
    // the later writes out of the 0.3 s.
    constexpr int writes = 10, spacingMs = 30;
    clock.start();
    for (int i = 0; i < writes; ++i) {
        QTest::qWait(int(qMax<qint64>(0, i * spacingMs - clock.elapsed())));
        QVERIFY(tracker.heartbeat(1000 + i));
    }
    const qint64 burstMs = clock.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(a.count > 0 && b.count > 0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(batches.quietMs() > 2 * DataChangeBus::coalesceMs, 10000);

    // A burst inside one window gives the first batch and one trailing batch. Should
    // the machine stretch the burst past the window, one more batch per window is fair.
    const int allowed = 1 + int((burstMs + 50 + DataChangeBus::coalesceMs - 1) / DataChangeBus::coalesceMs);
    const QString seen = QStringLiteral("burst %1 ms, batches at %2").arg(burstMs).arg(batches.describe());
    QVERIFY2(batches.atMs.size() <= allowed, qPrintable(seen));
    if (burstMs + 50 < DataChangeBus::coalesceMs)
        QVERIFY2(batches.atMs.size() <= 2, qPrintable(seen));
    // Whatever the load, batches never come closer than one window (the window timer
    // may fire a little early, by up to 5 %).
    for (qsizetype i = 1; i < batches.atMs.size(); ++i)
        QVERIFY2(batches.atMs[i] - batches.atMs[i - 1] >= DataChangeBus::coalesceMs * 9 / 10, qPrintable(seen));
    QCOMPARE(a.count, batches.atMs.size());
    QCOMPARE(b.count, batches.atMs.size());
}

void TestDataChangeBus::changesAnywhereInTheTree_data()
{
    using Step = std::function<void(const TestEnvironment &)>;
    QTest::addColumn<Step>("prepare");
    QTest::addColumn<Step>("change");

    const Step nothing = [](const TestEnvironment &) {};
    QTest::newRow("signal file") << nothing << Step([](const TestEnvironment &) {
        SignalFiles::send(SignalFiles::pauseTracking);
    });
    QTest::newRow("signal file again") << Step([](const TestEnvironment &) {
        SignalFiles::send(SignalFiles::pauseTracking);
    }) << Step([](const TestEnvironment &) { SignalFiles::send(SignalFiles::pauseTracking); });
    QTest::newRow("folder made after the start") << Step([](const TestEnvironment &env) {
        QDir(env.dataDir()).mkdir(QStringLiteral("invoice_archive"));
    }) << Step([](const TestEnvironment &env) {
        env.writeDataFile(QStringLiteral("invoice_archive/INV-1.pdf"), "%PDF");
    });
    QTest::newRow("nested folders made at once") << Step([](const TestEnvironment &env) {
        QDir(env.dataDir()).mkpath(QStringLiteral("a/b/c"));
    }) << Step([](const TestEnvironment &env) { env.writeDataFile(QStringLiteral("a/b/c/x"), "1"); });
    QTest::newRow("in-place rewrite") << Step([](const TestEnvironment &env) {
        env.writeDataFile(QStringLiteral("sessions.json"), R"({"sessions":[]})");
    }) << Step([](const TestEnvironment &env) {
        QFile f(env.dataFile(QStringLiteral("sessions.json")));
        QVERIFY(f.open(QIODevice::ReadWrite)); // no truncation, no rename
        f.write("{ ");
    });
    QTest::newRow("append") << Step([](const TestEnvironment &env) {
        env.writeDataFile(QStringLiteral("log.txt"), "a");
    }) << Step([](const TestEnvironment &env) {
        QFile f(env.dataFile(QStringLiteral("log.txt")));
        QVERIFY(f.open(QIODevice::Append));
        f.write("b");
    });
    QTest::newRow("deletion") << Step([](const TestEnvironment &env) {
        env.writeDataFile(QStringLiteral("gone.json"), "{}");
    }) << Step([](const TestEnvironment &env) { QFile::remove(env.dataFile(QStringLiteral("gone.json"))); });
    QTest::newRow("folder moved in") << Step([](const TestEnvironment &env) {
        QDir(env.root()).mkpath(QStringLiteral("outside/inner"));
    }) << Step([](const TestEnvironment &env) {
        QDir().rename(env.root() + QStringLiteral("/outside"), env.dataFile(QStringLiteral("moved")));
    });
}

void TestDataChangeBus::changesAnywhereInTheTree()
{
    using Step = std::function<void(const TestEnvironment &)>;
    QFETCH(Step, prepare);
    QFETCH(Step, change);
    TestEnvironment env;
    DataChangeBus bus;
    QVERIFY(bus.start());
    prepare(env);
    settle();

    QElapsedTimer clock;
    Listener listener(bus, clock);
    clock.start();
    change(env);
    QTRY_VERIFY_WITH_TIMEOUT(listener.count > 0, 5000);
}

void TestDataChangeBus::subscriptionEndsWithItsReceiver()
{
    TestEnvironment env;
    DataChangeBus bus;
    QVERIFY(bus.start());
    QElapsedTimer clock;
    Listener stays(bus, clock);
    int afterLeaving = 0;
    auto screen = std::make_unique<QObject>();
    bus.subscribe(screen.get(), [&afterLeaving] { ++afterLeaving; });
    screen.reset();

    env.writeDataFile(QStringLiteral("x.json"), "{}");
    QTRY_VERIFY_WITH_TIMEOUT(stays.count > 0, 5000);
    QCOMPARE(afterLeaving, 0);
}

void TestDataChangeBus::failedStartIsRetried()
{
    TestEnvironment env;
    // A folder below a plain file can never be made.
    QVERIFY(env.writeDataFile(QStringLiteral("blocker"), "x"));
    AppDataPaths::setDirForTesting(env.dataFile(QStringLiteral("blocker/Hourloom")));
    DataChangeBus bus;
    QVERIFY(!bus.start());
    QVERIFY(!bus.isStarted());

    AppDataPaths::setDirForTesting(env.dataDir());
    QVERIFY(bus.start());
    QElapsedTimer clock;
    Listener listener(bus, clock);
    env.writeDataFile(QStringLiteral("x.json"), "{}");
    QTRY_VERIFY_WITH_TIMEOUT(listener.count > 0, 5000);
}

// Everything the program runs on a change reads; the one write it makes is guarded
// by a comparison. One outside write must then die down to silence.
void TestDataChangeBus::idleProgramSettles()
{
    TestEnvironment env;
    DataChangeBus bus;
    QVERIFY(bus.start());
    Batches batches(bus);
    NoLiveSession live;
    SessionLogService logs(&bus);
    DashboardData dashboard(logs, StateStore::loadPeriod(), live);
    QObject screen;
    int refreshes = 0;
    bus.subscribe(&screen, [&] {
        ++refreshes;
        dashboard.refresh();
        SessionsFile::load();
        IdleSettingsStore::load();
        MajorSessionStore::load();
        if (StateStore::loadPeriod() != Period::week)
            StateStore::writeField(StateStore::periodKey, PeriodInfo::rawValue(Period::week));
    });

    FakeTracker(env.dataDir()).appendRow({{QStringLiteral("project"), QStringLiteral("Edit")}});
    QTRY_VERIFY_WITH_TIMEOUT(refreshes > 0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(batches.quietMs() > 3 * DataChangeBus::coalesceMs, 15000);
    const int settled = refreshes;
    QVERIFY(settled <= 4);
    settle(3 * DataChangeBus::coalesceMs);
    QCOMPARE(refreshes, settled);
}

QTEST_GUILESS_MAIN(TestDataChangeBus)
#include "tst_data_change_bus.moc"
