#include "data/StateStore.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
};

void TestStateStore::loadPeriod_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<Period>("period");
    QTest::newRow("no file") << QByteArray() << Period::all;
    QTest::newRow("month") << QByteArray(R"({"v2_period":"month"})") << Period::month;
    QTest::newRow("capitalised") << QByteArray(R"({"v2_period":"Month"})") << Period::all;
    QTest::newRow("number") << QByteArray(R"({"v2_period":3})") << Period::all;
    QTest::newRow("unknown text") << QByteArray(R"({"v2_period":"decade"})") << Period::all;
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
    QVERIFY(!StateStore::readField(StateStore::tabKey).has_value());
}

void TestStateStore::writeKeepsOtherKeys()
{
    TestEnvironment env;
    StateStore::writeField(StateStore::periodKey, QStringLiteral("week"));
    StateStore::writeField(StateStore::tabKey, QStringLiteral("invoices"));
    env.writeDataFile(StateStore::fileName,
                      env.readDataFile(StateStore::fileName).replace("{", R"({"later":{"x":[1]},)"));
    StateStore::writeField(StateStore::periodKey, QStringLiteral("year"));

    QCOMPARE(StateStore::loadPeriod(), Period::year);
    QCOMPARE(StateStore::readField(StateStore::tabKey), QJsonValue(QStringLiteral("invoices")));
    const QJsonObject stored = QJsonDocument::fromJson(env.readDataFile(StateStore::fileName)).object();
    QCOMPARE(stored.value(QStringLiteral("later")).toObject().value(QStringLiteral("x")).toArray().size(), 1);
}

void TestStateStore::unusableFileIsReplaced_data()
{
    QTest::addColumn<QByteArray>("file");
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
    QCOMPARE(QJsonDocument::fromJson(env.readDataFile(StateStore::fileName)).object(),
             QJsonObject({{QStringLiteral("tab"), QStringLiteral("projects")}}));
}

QTEST_GUILESS_MAIN(TestStateStore)
#include "tst_state_store.moc"
