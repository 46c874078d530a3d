/*
 * Checks how idle settings are loaded from and saved to their JSON file, each case inside a fresh
 * TestEnvironment. Loading is driven by a table of raw file contents: a value that cannot be used
 * gives way to its default, true for enabled and 15 for minutes. Saving is checked for its exact
 * bytes and for its order: the settings are written first, and an empty signal file follows when
 * that write has succeeded.
 */
#include "platform/AtomicFile.h"
#include "data/IdleSettingsStore.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QFileInfo>
#include <QTest>

class TestIdleSettingsStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tolerantLoad_data();
    void tolerantLoad();
    void saveWritesTwoKeysThenSignals();
    void failedSaveSendsNoSignal();
};

void TestIdleSettingsStore::tolerantLoad_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qint64>("minutes");

    QTest::newRow("no file") << QByteArray() << true << qint64(15);
    QTest::newRow("whole") << QByteArray(R"({"threshold_minutes":20})") << true << qint64(20);
    QTest::newRow("whole double") << QByteArray(R"({"threshold_minutes":20.0})") << true << qint64(20);
    // Fractions are cut toward zero: 20.9 gives 20, and -3.5 in the next row gives -3, where
    // rounding down would give -4.
    QTest::newRow("fraction truncates") << QByteArray(R"({"threshold_minutes":20.9})") << true << qint64(20);
    QTest::newRow("negative fraction") << QByteArray(R"({"threshold_minutes":-3.5})") << true << qint64(-3);
    QTest::newRow("text") << QByteArray(R"({"threshold_minutes":"20"})") << true << qint64(20);
    QTest::newRow("signed text") << QByteArray(R"({"threshold_minutes":"+7"})") << true << qint64(7);
    // Text must be a number from end to end. A unit, a leading space or a sign without digits
    // gives the default 15, not the part that could be read.
    QTest::newRow("text with unit") << QByteArray(R"({"threshold_minutes":"20 min"})") << true << qint64(15);
    QTest::newRow("padded text") << QByteArray(R"({"threshold_minutes":" 20"})") << true << qint64(15);
    QTest::newRow("empty text") << QByteArray(R"({"threshold_minutes":""})") << true << qint64(15);
    QTest::newRow("lone sign") << QByteArray(R"({"threshold_minutes":"-"})") << true << qint64(15);
    // A value outside the 64-bit range falls back to 15 instead of being wrapped or clamped, both
    // as text and as a number.
    QTest::newRow("text beyond 64 bits") << QByteArray(R"({"threshold_minutes":"99999999999999999999"})") << true << qint64(15);
    QTest::newRow("number beyond 64 bits") << QByteArray(R"({"threshold_minutes":1e300})") << true << qint64(15);
    // Zero is a stored value like any other, so loading must not take it for a missing one.
    QTest::newRow("zero kept") << QByteArray(R"({"threshold_minutes":0})") << true << qint64(0);
    QTest::newRow("array") << QByteArray(R"({"threshold_minutes":[20]})") << true << qint64(15);
    QTest::newRow("enabled false") << QByteArray(R"({"enabled":false,"threshold_minutes":5})") << false << qint64(5);
    QTest::newRow("enabled 0") << QByteArray(R"({"enabled":0})") << false << qint64(15);
    QTest::newRow("enabled 1") << QByteArray(R"({"enabled":1})") << true << qint64(15);
    QTest::newRow("enabled 2") << QByteArray(R"({"enabled":2})") << true << qint64(15);
    // Text is not read as a boolean, so the default true stands although the word says false.
    QTest::newRow("enabled text false") << QByteArray(R"({"enabled":"false"})") << true << qint64(15);
    QTest::newRow("not an object") << QByteArray(R"([{"enabled":false}])") << true << qint64(15);
    QTest::newRow("invalid") << QByteArray(R"({"enabled":fal)") << true << qint64(15);
}

void TestIdleSettingsStore::tolerantLoad()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, enabled);
    QFETCH(qint64, minutes);
    TestEnvironment env;
    // Empty bytes mean that nothing is written, so this row tests a missing file, not a file of
    // length zero.
    if (!file.isEmpty())
        env.writeDataFile(IdleSettingsStore::fileName, file);
    QCOMPARE(IdleSettingsStore::load(), (IdleSettings{enabled, minutes}));
}

void TestIdleSettingsStore::saveWritesTwoKeysThenSignals()
{
    TestEnvironment env;
    env.writeDataFile(IdleSettingsStore::fileName, R"({"enabled":true,"note":"mine","threshold_minutes":30})");
    const QString signal = env.dataFile(QStringLiteral(".signals/idle_settings_changed"));
    // Starts as true so that the test fails if the hook is never called.
    bool signalBeforeWrite = true;
    AtomicFile::setFaultHookForTesting([&](const QString &) {
        signalBeforeWrite = QFileInfo::exists(signal);
        return false; // no fault: only looks at the moment of the write
    });
    const bool saved = IdleSettingsStore::save({false, 5});
    // The hook refers to local variables, so it is removed before the checks: a failing QVERIFY
    // returns at once and would leave it installed.
    AtomicFile::setFaultHookForTesting({});

    QVERIFY(saved);
    QVERIFY(!signalBeforeWrite);
    QVERIFY(QFileInfo(signal).isFile());
    QCOMPARE(QFileInfo(signal).size(), 0);
    // The "note" member is gone: saving replaces the file with its own two keys and does not
    // merge.
    QCOMPARE(env.readDataFile(IdleSettingsStore::fileName),
             QByteArray("{\n    \"enabled\": false,\n    \"threshold_minutes\": 5\n}\n"));
}

void TestIdleSettingsStore::failedSaveSendsNoSignal()
{
    TestEnvironment env;
    WriteFault fault;
    QVERIFY(!IdleSettingsStore::save({true, 10}));
    QVERIFY(!QFileInfo::exists(env.dataFile(QStringLiteral(".signals/idle_settings_changed"))));
}

QTEST_GUILESS_MAIN(TestIdleSettingsStore)
#include "tst_idle_settings_store.moc"
