/*
 * Drives the store through load, start and stop against a data file in a TestEnvironment folder,
 * and checks both what load returns and what JSON is left on disk. Two tests are table driven: one
 * plants file contents and loads them, the other stops with no file or a broken one. The last test
 * follows one session from start to stop under a FakeClock, so that exact start times can be
 * compared.
 */
#include "data/MajorSessionStore.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
QJsonObject stored(const TestEnvironment &env)
{
    return QJsonDocument::fromJson(env.readDataFile(MajorSessionStore::fileName)).object();
}
}

class TestMajorSessionStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void load_data();
    void load();
    void stopWithoutUsableFile_data();
    void stopWithoutUsableFile();
    void startThenStopKeepsNameAndStart();
};

void TestMajorSessionStore::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("hasStart");

    QTest::newRow("running") << QByteArray(R"({"active":true,"name":"Reel","started":1700000000.5})") << true << true;
    // A start of zero or below keeps the record but leaves its start unset. A field of the wrong
    // type or a missing name, as in the later rows, rejects the whole record.
    QTest::newRow("start zero") << QByteArray(R"({"active":false,"name":"Reel","started":0})") << true << false;
    QTest::newRow("start negative") << QByteArray(R"({"active":true,"name":"Reel","started":-4})") << true << false;
    QTest::newRow("start as text") << QByteArray(R"({"active":true,"name":"Reel","started":"1700000000"})") << false << false;
    QTest::newRow("no name") << QByteArray(R"({"active":true,"started":1700000000})") << false << false;
    QTest::newRow("active as number") << QByteArray(R"({"active":1,"name":"Reel","started":1})") << false << false;
    QTest::newRow("not json") << QByteArray("active") << false << false;
}

void TestMajorSessionStore::load()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, present);
    QFETCH(bool, hasStart);
    TestEnvironment env;
    env.writeDataFile(MajorSessionStore::fileName, file);
    const auto state = MajorSessionStore::load();
    QCOMPARE(state.has_value(), present);
    if (present)
        QCOMPARE(state->started.has_value(), hasStart);
}

void TestMajorSessionStore::stopWithoutUsableFile_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("start as text") << QByteArray(R"({"active":true,"name":"Reel","started":"12"})");
    QTest::newRow("not json") << QByteArray("{");
}

void TestMajorSessionStore::stopWithoutUsableFile()
{
    QFETCH(QByteArray, file);
    TestEnvironment env;
    if (!file.isEmpty())
        env.writeDataFile(MajorSessionStore::fileName, file);
    MajorSessionStore::stop();
    // With nothing usable to keep, stop still writes all three fields. The 0 in started reads back
    // as no start, just as in the "start zero" row above.
    QCOMPARE(stored(env), QJsonObject({{QStringLiteral("active"), false},
                                       {QStringLiteral("name"), QString()},
                                       {QStringLiteral("started"), 0}}));
    const auto state = MajorSessionStore::load();
    QVERIFY(state && !state->active && state->name.isEmpty() && !state->started);
}

void TestMajorSessionStore::startThenStopKeepsNameAndStart()
{
    TestEnvironment env;
    FakeClock clock(1'700'000'000'123);
    MajorSessionStore::start(QStringLiteral("Old"));
    clock.advanceMs(60'000);
    MajorSessionStore::start(QStringLiteral("Wedding reel")); // replaces the running one
    // Taken before the next advance, so it holds 1700000060.123. Were stop to write its own time,
    // the file would hold a value 3600 seconds larger.
    const double startedAt = clock.ms() / 1000.0;
    auto state = MajorSessionStore::load();
    QVERIFY(state && state->active);
    QCOMPARE(state->name, QStringLiteral("Wedding reel"));
    // The file holds seconds with a fraction while the clock counts milliseconds, so the .123 must
    // survive the conversion both ways.
    QCOMPARE(state->started->toMSecsSinceEpoch(), clock.ms());

    clock.advanceMs(3'600'000);
    MajorSessionStore::stop();
    QCOMPARE(stored(env).value(QStringLiteral("started")).toDouble(), startedAt);
    state = MajorSessionStore::load();
    QVERIFY(state && !state->active);
    QCOMPARE(state->name, QStringLiteral("Wedding reel"));
    QCOMPARE(state->started->toMSecsSinceEpoch(), 1'700'000'060'123);
}

QTEST_GUILESS_MAIN(TestMajorSessionStore)
#include "tst_major_session_store.moc"
