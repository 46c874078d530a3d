#include "models/ArchiveData.h"
#include "data/LiveSession.h"
#include "engine/FileStamp.h"
#include "models/DashboardData.h"
#include "models/FinanceTabData.h"
#include "models/InsightsData.h"
#include "models/BoardSnapshotModel.h"
#include "models/SessionLogService.h"
#include "support/BoardFixture.h"
#include "support/DerivationGate.h"
#include "support/FakeClock.h"
#include "support/InPlaceLogs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <map>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace BoardFixture;
using namespace Qt::StringLiterals;

// Wednesday 2025-03-12, noon local.
static const QDateTime kNow = QDateTime(QDate(2025, 3, 12), QTime(12, 0));

class TestLogService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { FileStamp::setRacyNsForTesting(FileStamp::kRacyNs); }
    void readingTellsAnUnreadableLogFromAnEmptyOne_data();
    void readingTellsAnUnreadableLogFromAnEmptyOne();
    void identityCheckReadsOnlyAChangedFile();
    void visitReadsARacilyCleanLogAgain();
    void rowsAreThoseOfTheirReading();
    void workersRunBelowTheUiThread();
    void supersededResultIsNeverApplied_data();
    void supersededResultIsNeverApplied();
    void newModelOverTheSameInputsDerivesNothing();
    void lateDerivationKeepsClearOfFiguresAskedForSince();
    void resultsArrivingTogetherTakeTurns();
};

namespace {

QByteArray logOf(const QList<std::pair<QString, QDateTime>> &rows)
{
    QJsonArray sessions;
    for (const auto &[name, start] : rows) {
        QJsonObject r = row(name, start.date().toString(Qt::ISODate), u"Blender"_s, 3600);
        r.insert(u"started"_s, start.toSecsSinceEpoch());
        sessions.append(r);
    }
    return QJsonDocument(QJsonObject{{u"sessions"_s, sessions}}).toJson();
}

} // namespace

void TestLogService::readingTellsAnUnreadableLogFromAnEmptyOne_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "folder": a folder where the file should be
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("failure");
    QTest::newRow("missing") << QByteArray() << 0 << QString();
    QTest::newRow("no rows") << QByteArray(R"({"sessions": []})") << 0 << QString();
    QTest::newRow("rows") << logOf({{u"Reel"_s, kNow}}) << 1 << QString();
    QTest::newRow("not JSON") << QByteArray("{\"sessions\": [") << 0
                              << u"sessions.json is not a valid session log."_s;
    QTest::newRow("wrong type") << QByteArray(R"({"sessions": [{"duration": "1h"}]})") << 0
                                << u"sessions.json is not a valid session log."_s;
    QTest::newRow("folder") << QByteArray("folder") << 0
                            << u"sessions.json is not a readable file of a usable size."_s;
}

void TestLogService::readingTellsAnUnreadableLogFromAnEmptyOne()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QString, failure);
    TestEnvironment env;
    if (bytes == "folder")
        QVERIFY(QDir().mkpath(env.dataFile(u"sessions.json"_s)));
    else if (!bytes.isEmpty())
        QVERIFY(env.writeDataFile(u"sessions.json"_s, bytes));
    SessionLogService logs(nullptr);
    QSignalSpy changed(&logs, &SessionLogService::changed);
    QVERIFY(!logs.current().ready());
    logs.renew();
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(logs.current().version, 1u);
    QCOMPARE(qsizetype(logs.current().log->rows.size()), rows);
    QCOMPARE(logs.current().failure.value_or(QString()), failure);
    if (!failure.isEmpty())
        QCOMPARE(DecodedLog::notice(failure), u"Your session log can't be read: "_s + failure);
}

void TestLogService::identityCheckReadsOnlyAChangedFile()
{
    TestEnvironment env;
    FileStamp::setRacyNsForTesting(0); // every write here moves the identity
    env.writeDataFile(u"sessions.json"_s, logOf({{u"Reel"_s, kNow}}));
    SessionLogService logs(nullptr);
    QSignalSpy changed(&logs, &SessionLogService::changed);
    logs.checkIdentity();
    QTRY_COMPARE(changed.size(), 1);
    logs.checkIdentity(); // the same file: nothing to read
    QVERIFY(!logs.busy());
    // A write behind a watch that never started.
    env.writeDataFile(u"sessions.json"_s, logOf({{u"Reel"_s, kNow}, {u"Cut"_s, kNow}}));
    logs.checkIdentity();
    QVERIFY(logs.busy());
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(logs.current().version, 2u);
    QCOMPARE(logs.current().log->rows.size(), size_t(2));
}

// A write in place that keeps the size, in the same tick of the file system's clock
// as the read before it, may leave the file's identity as it was: a visit does not
// trust a reading of a file changed shortly before it, and reads the file again.
void TestLogService::visitReadsARacilyCleanLogAgain()
{
    TestEnvironment env;
    const QByteArray before = logOf({{u"Reel"_s, kNow}});
    QByteArray after = before;
    after.replace("3600", "1800");
    QVERIFY(env.writeDataFile(u"sessions.json"_s, before));
    SessionLogService logs(nullptr);
    QSignalSpy changed(&logs, &SessionLogService::changed);
    logs.checkIdentity();
    QTRY_COMPARE(changed.size(), 1);

    logs.checkIdentity(); // the file as it was, but too recent to trust
    QVERIFY(logs.busy());
    // A second look is no known change: the screen visited meanwhile is not held back.
    QCOMPARE(logs.settled(), &logs.current());
    QTRY_VERIFY(!logs.busy());
    QCOMPARE(logs.current().version, 1u); // nothing new, nothing announced
    QCOMPARE(changed.size(), 1);
    // A model's refresh compares identities only: were it to read a racy file again,
    // every announcement would bring the next reading, until the file's times settle.
    QVERIFY(logs.settled());

    QFile inPlace(env.dataFile(u"sessions.json"_s));
    QVERIFY(inPlace.open(QIODevice::ReadWrite));
    QCOMPARE(inPlace.write(after), after.size());
    inPlace.close();
    logs.checkIdentity();
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(logs.current().log->row(0).duration.value_or(0), 1800);

    FileStamp::setRacyNsForTesting(0); // the file is now clearly older than the reading
    logs.checkIdentity();
    QVERIFY(!logs.busy());
}

// The rows a worker lists come from the reading it derives from, never from a file
// written since: its figures and its rows always agree.
void TestLogService::rowsAreThoseOfTheirReading()
{
    TestEnvironment env;
    const QByteArray first = logOf({{u"Reel"_s, kNow}});
    env.writeDataFile(u"sessions.json"_s, first);
    SessionLogService logs(nullptr, SessionLogService::Mode::inPlace);
    logs.renew();
    const DecodedLog reading = logs.current();
    const QByteArray second = logOf({{u"Reel"_s, kNow}, {u"Cut"_s, kNow.addDays(-1)}});
    env.writeDataFile(u"sessions.json"_s, second);
    QVERIFY(reading.log->allRows() == SessionsFile::decode(first)->sessions);
    logs.renew();
    QCOMPARE(logs.current().version, 2u);
    QVERIFY(reading.log->allRows() == SessionsFile::decode(first)->sessions);
    QVERIFY(logs.current().log->allRows() == SessionsFile::decode(second)->sessions);
}

void TestLogService::workersRunBelowTheUiThread()
{
    TestEnvironment env;
    SessionLogService logs(nullptr);
    const int ui = ::getpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)));
    const int uiPolicy = ::sched_getscheduler(0);
    const auto job = logs.derivation<int, QPair<int, int>>(u"policy"_s, 0, [] {
        return qMakePair(::sched_getscheduler(0), ::getpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid))));
    });
    const auto [policy, nice] = QtConcurrent::run(&logs.pool(), job).result();
    QCOMPARE(policy, SCHED_BATCH);
    QVERIFY2(nice >= SessionLogService::kWorkerNice, qPrintable(QString::number(nice)));
    // The UI thread keeps its own.
    QCOMPARE(::sched_getscheduler(0), uiPolicy);
    QCOMPARE(::getpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid))), ui);
}

// Each model on a worker: a refresh asked while an older one is held back on the
// worker wins, and the older result never reaches the model.
void TestLogService::supersededResultIsNeverApplied_data()
{
    QTest::addColumn<QString>("model");
    for (const char *model : {"insights", "archive", "finance", "board", "dashboard"})
        QTest::newRow(model) << QString::fromLatin1(model);
}

void TestLogService::supersededResultIsNeverApplied()
{
    QFETCH(QString, model);
    TestEnvironment env;
    FakeClock clock(kNow);
    env.writeDataFile(u"sessions.json"_s, logOf({{u"Reel"_s, kNow.addDays(-2)}, {u"Old"_s, kNow.addDays(-200)}}));
    SessionLogService logs(nullptr);
    logs.renew();
    QTRY_VERIFY(logs.current().ready());
    NoLiveSession live;
    DerivationGate gate;
    gate.install(logs);

    // The figure each model shows, read at every change it applies.
    QList<qint64> applied;
    std::function<void()> refresh, supersede;
    std::unique_ptr<QObject> holder;
    const auto newLog = [&] {
        env.writeDataFile(u"sessions.json"_s, logOf({{u"Reel"_s, kNow}, {u"Cut"_s, kNow}, {u"Old"_s, kNow}}));
        logs.renew();
    };
    if (model == u"insights") {
        auto *data = new InsightsData(logs);
        holder.reset(data);
        connect(data, &InsightsData::changed, this, [&, data] { applied << data->snapshot().sessionCount; });
        refresh = [data] { data->refresh(); };
        supersede = [data] { data->setScope(InsightsScope::all); };
    } else if (model == u"archive") {
        auto *data = new ArchiveData(logs);
        holder.reset(data);
        connect(data, &ArchiveData::groupsChanged, this, [&, data] { applied << data->groups().size(); });
        refresh = [data] { data->refresh(); };
        supersede = [&env, data] {
            env.writeDataFile(u"v2_hidden_archive_sessions.json"_s, R"(["Old"])");
            data->refresh();
        };
    } else if (model == u"finance") {
        auto *data = new FinanceTabData(logs, 2025);
        holder.reset(data);
        connect(data, &FinanceTabData::changed, this, [&, data] { applied << data->snapshot().trackedSeconds / 3600; });
        refresh = [data] { data->refresh(); };
        supersede = newLog;
    } else if (model == u"dashboard") {
        auto *data = new DashboardData(logs, Period::all, live);
        holder.reset(data);
        connect(data, &DashboardData::changed, this, [&, data] { applied << data->snapshot().summary.total / 3600; });
        refresh = [data] {
            data->refresh();
            QCoreApplication::processEvents(); // requests are served on the next turn
        };
        supersede = newLog;
    } else {
        auto *data = new BoardSnapshotModel(&logs);
        holder.reset(data);
        connect(data, &BoardSnapshotModel::changed, this, [&, data] { applied << data->snapshot().allSessions.size(); });
        refresh = [data] { data->refresh(); };
        supersede = newLog;
    }
    refresh();
    QVERIFY(gate.entered.tryAcquire(1, 5000)); // the first derivation waits on the worker
    supersede();
    QTRY_VERIFY(!logs.busy());
    QTest::qWait(20);
    gate.release.release();
    QTRY_COMPARE(applied.size(), 1);
    QTest::qWait(50);
    QCOMPARE(applied, QList<qint64>{model == u"archive" ? 1 : 3 - (model == u"insights")});
}

void TestLogService::newModelOverTheSameInputsDerivesNothing()
{
    TestEnvironment env;
    FakeClock clock(kNow);
    env.writeDataFile(u"sessions.json"_s, logOf({{u"Reel"_s, kNow.addDays(-2)}}));
    InPlaceLogs logs;
    {
        ArchiveData first(logs);
        first.refresh();
        QCOMPARE(first.groups().size(), 1);
        first.setSearch(u"zzz"_s);
    }
    const int derived = logs.derivations();
    ArchiveData again(logs); // a new visit: default search, first group selected, no work
    again.refresh();
    QCOMPARE(logs.derivations(), derived);
    QCOMPARE(again.search(), QString());
    QCOMPARE(again.selectedKey(), std::optional(u"Reel"_s));
    // Another input derives again.
    env.writeDataFile(u"v2_hidden_archive_sessions.json"_s, R"(["Reel"])");
    again.refresh();
    QCOMPARE(logs.derivations(), derived + 1);
    QVERIFY(again.groups().isEmpty());
}

void TestLogService::lateDerivationKeepsClearOfFiguresAskedForSince()
{
    // A screen asks for one layout and then, as its width settles, for another the cache
    // holds: the first one's derivation, ending last, leaves those asked for last in place.
    TestEnvironment env;
    SessionLogService logs(nullptr);
    const QString slot = u"layout"_s;
    const auto run = [&logs](const std::function<QString()> &job) {
        return QtConcurrent::run(&logs.pool(), job).result();
    };
    const auto derivation = [&logs, &slot](int key) {
        return logs.derivation<int, QString>(slot, key, [key] { return QString::number(key); });
    };
    const auto found = [&logs, &slot](int key) { return logs.figures().find<int, QString>(slot, key); };
    run(derivation(2));
    const std::function<QString()> early = derivation(1);
    QCOMPARE(found(2), std::optional(u"2"_s));
    run(early);
    QCOMPARE(found(2), std::optional(u"2"_s));
    QCOMPARE(found(1), std::nullopt);
    // Asked for again, it takes the place.
    run(derivation(1));
    QCOMPARE(found(1), std::optional(u"1"_s));
}

void TestLogService::resultsArrivingTogetherTakeTurns()
{
    // Three screens' figures finish on the workers at once: one is applied per round of
    // posted events, so the paint and the timers run between them, and a screen that goes
    // meanwhile passes its turn to the next.
    TestEnvironment env;
    FakeClock clock(kNow);
    env.writeDataFile(u"sessions.json"_s, logOf({{u"Reel"_s, kNow.addDays(-2)}, {u"Cut"_s, kNow.addDays(-20)}}));
    SessionLogService logs(nullptr);
    logs.renew();
    QTRY_VERIFY(logs.current().ready());
    QStringList applied;
    std::map<QString, std::unique_ptr<QObject>> screens;
    auto *board = new BoardSnapshotModel(&logs);
    auto *insights = new InsightsData(logs);
    auto *archive = new ArchiveData(logs);
    screens[u"board"_s].reset(board);
    screens[u"insights"_s].reset(insights);
    screens[u"archive"_s].reset(archive);
    connect(board, &BoardSnapshotModel::changed, this, [&] { applied << u"board"_s; });
    connect(insights, &InsightsData::changed, this, [&] { applied << u"insights"_s; });
    connect(archive, &ArchiveData::groupsChanged, this, [&] { applied << u"archive"_s; });
    QCoreApplication::processEvents();
    board->refresh();
    insights->refresh();
    archive->refresh();
    applied.clear();
    logs.pool().waitForDone();

    QCoreApplication::sendPostedEvents();
    QCOMPARE(applied.size(), 1);
    QVERIFY(board->busy() || insights->busy() || archive->busy());
    QString gone;
    for (const auto &[name, screen] : screens)
        if (!applied.contains(name) && gone.isEmpty())
            gone = name;
    screens.erase(gone);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(applied.size(), 2);
    QVERIFY(!applied.contains(gone));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(applied.size(), 2);
}

QTEST_GUILESS_MAIN(TestLogService)
#include "tst_log_service.moc"
