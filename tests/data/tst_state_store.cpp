/*
 * Checks a small store that keeps named values in one JSON object in the application's data
 * folder. StateStore::writeField returns before its value has to be on disk, while readField and
 * loadPeriod answer with the newest value at once. A test that looks at the raw file therefore
 * calls waitForWrites first. Each test makes its own TestEnvironment, whose helpers put bytes into
 * the state file or read them back.
 */
#include "data/AppDataPaths.h"
#include "data/StateStore.h"
#include "platform/AtomicFile.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QTest>

class TestStateStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadPeriod_data();
    void loadPeriod();
    void writeKeepsOtherKeys();
    void unusableFileIsReplaced_data();
    void unusableFileIsReplaced();
    void writesLandInOrderAndAreSeenBeforeThey();
    void writeStaysWithTheFolderOfItsCall();
    void slowDiskNeverHoldsTheCaller();
};

void TestStateStore::loadPeriod_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<Period>("period");
    QTest::newRow("no file") << QByteArray() << Period::all;
    QTest::newRow("month") << QByteArray(R"({"v2_period":"month"})") << Period::month;
    // The stored spelling is matched exactly, so a capital letter is enough to fall back to
    // Period::all.
    QTest::newRow("capitalised") << QByteArray(R"({"v2_period":"Month"})") << Period::all;
    QTest::newRow("number") << QByteArray(R"({"v2_period":3})") << Period::all;
    QTest::newRow("unknown text") << QByteArray(R"({"v2_period":"decade"})") << Period::all;
    // A known key inside an array does not count: the top level has to be an object, so "week" is
    // passed over.
    QTest::newRow("array top level") << QByteArray(R"([{"v2_period":"week"}])") << Period::all;
    QTest::newRow("invalid") << QByteArray("{") << Period::all;
}

void TestStateStore::loadPeriod()
{
    QFETCH(QByteArray, file);
    QFETCH(Period, period);
    TestEnvironment env;
    if (!file.isEmpty())
        env.writeDataFile(StateStore::fileName, file);
    QCOMPARE(StateStore::loadPeriod(), period);
    // No row holds a tab, so the lookup has to come back empty whether the file is absent,
    // unparsable or merely lacks the key.
    QVERIFY(!StateStore::readField(StateStore::tabKey).has_value());
}

void TestStateStore::writeKeepsOtherKeys()
{
    TestEnvironment env;
    StateStore::writeField(StateStore::periodKey, QStringLiteral("week"));
    StateStore::writeField(StateStore::tabKey, QStringLiteral("invoices"));
    StateStore::waitForWrites();
    // replace() changes every "{", which is fine here because both stored values are plain strings
    // and the file has one brace. The earlier wait matters: a write still pending could land on
    // top of this edit.
    env.writeDataFile(StateStore::fileName,
                      env.readDataFile(StateStore::fileName).replace("{", R"({"later":{"x":[1]},)"));
    // This write has to merge into the file as it now stands; saving only what the store itself
    // wrote before would drop "later".
    StateStore::writeField(StateStore::periodKey, QStringLiteral("year"));
    StateStore::waitForWrites();

    QCOMPARE(StateStore::loadPeriod(), Period::year);
    QCOMPARE(StateStore::readField(StateStore::tabKey), QJsonValue(QStringLiteral("invoices")));
    const QJsonObject stored = QJsonDocument::fromJson(env.readDataFile(StateStore::fileName)).object();
    QCOMPARE(stored.value(QStringLiteral("later")).toObject().value(QStringLiteral("x")).toArray().size(), 1);
}

void TestStateStore::unusableFileIsReplaced_data()
{
    QTest::addColumn<QByteArray>("file");
    // Valid JSON, but an array has no keys to merge the new field into.
    QTest::newRow("array") << QByteArray("[1,2]");
    QTest::newRow("truncated") << QByteArray(R"({"tab":"dash)");
}

// The file only remembers a choice; losing an unreadable one is better than never
// remembering again.
void TestStateStore::unusableFileIsReplaced()
{
    QFETCH(QByteArray, file);
    TestEnvironment env;
    env.writeDataFile(StateStore::fileName, file);
    StateStore::writeField(StateStore::tabKey, QStringLiteral("projects"));
    StateStore::waitForWrites();
    // The whole object is compared, so nothing of the old content may survive beside the new key.
    QCOMPARE(QJsonDocument::fromJson(env.readDataFile(StateStore::fileName)).object(),
             QJsonObject({{QStringLiteral("tab"), QStringLiteral("projects")}}));
}

// Tab clicks in a row: each read answers the latest choice whether or not it has
// reached the disk, and the file ends with the last one, beside the other key.
void TestStateStore::writesLandInOrderAndAreSeenBeforeThey()
{
    TestEnvironment env;
    StateStore::writeField(StateStore::periodKey, QStringLiteral("week"));
    for (int i = 0; i < 200; ++i) {
        const QString tab = QStringLiteral("tab %1").arg(i);
        StateStore::writeField(StateStore::tabKey, tab);
        QCOMPARE(StateStore::readField(StateStore::tabKey), QJsonValue(tab));
    }
    QCOMPARE(StateStore::loadPeriod(), Period::week);
    StateStore::waitForWrites();
    QCOMPARE(QJsonDocument::fromJson(env.readDataFile(StateStore::fileName)).object(),
             QJsonObject({{StateStore::tabKey, QStringLiteral("tab 199")}, {StateStore::periodKey, QStringLiteral("week")}}));
}

void TestStateStore::writeStaysWithTheFolderOfItsCall()
{
    TestEnvironment env;
    const QString other = env.root() + QStringLiteral("/other");
    StateStore::writeField(StateStore::tabKey, QStringLiteral("archive"));
    // The folder changes with no wait in between, so the first write may still be pending. It has
    // to land in the folder that was set when writeField was called.
    AppDataPaths::setDirForTesting(other);
    // Values not yet on disk belong to their folder too: "archive" must not show up in the new
    // one.
    QVERIFY(!StateStore::readField(StateStore::tabKey).has_value());
    StateStore::writeField(StateStore::tabKey, QStringLiteral("finance"));
    StateStore::waitForWrites();

    QCOMPARE(QJsonDocument::fromJson(env.readDataFile(StateStore::fileName)).object(),
             QJsonObject({{StateStore::tabKey, QStringLiteral("archive")}}));
    QFile moved(other + QLatin1Char('/') + StateStore::fileName);
    QVERIFY(moved.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(moved.readAll()).object(),
             QJsonObject({{StateStore::tabKey, QStringLiteral("finance")}}));
}

// A tab click must not wait for the disk: the write is still held below when the
// call has already returned.
void TestStateStore::slowDiskNeverHoldsTheCaller()
{
    TestEnvironment env;
    QSemaphore diskDone;
    // The hook holds the write until the test releases the semaphore. The five-second limit keeps
    // a store that writes on the caller's thread from hanging for good: it would go on after the
    // timeout and fail the check on onDiskWhenBack. Returning false lets the write go through.
    AtomicFile::setFaultHookForTesting([&diskDone](const QString &) {
        diskDone.tryAcquire(1, 5000);
        return false;
    });
    StateStore::writeField(StateStore::tabKey, QStringLiteral("invoices"));
    // Sampled before the release but checked only after the hook is cleared, because a failing
    // QVERIFY leaves the function at once and the hook refers to the local semaphore.
    const bool onDiskWhenBack = QFile::exists(env.dataFile(StateStore::fileName));
    diskDone.release();
    StateStore::waitForWrites();
    AtomicFile::setFaultHookForTesting({});

    QVERIFY(!onDiskWhenBack);
    QCOMPARE(QJsonDocument::fromJson(env.readDataFile(StateStore::fileName)).object(),
             QJsonObject({{StateStore::tabKey, QStringLiteral("invoices")}}));
}

QTEST_GUILESS_MAIN(TestStateStore)
#include "tst_state_store.moc"
