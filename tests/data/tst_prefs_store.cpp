/*
 * Exercises reading and writing of invoice_prefs.json, one file that holds the invoice form
 * fields, the hourly rates, the hint flag and keys that belong to others. Most tests plant a JSON
 * text, call PrefsStore and then look at the returned values or at the file itself. Two rules run
 * through them: a write changes its own keys and keeps the rest, and a file that cannot be parsed
 * is left as it is. PrefsNotifications is passed in to save, and signal spies count what it
 * announces.
 */
#include "data/PrefsNotifications.h"
#include "data/PrefsStore.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

class TestPrefsStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsWithoutFile();
    void fieldsOfOtherTypes_data();
    void fieldsOfOtherTypes();
    void saveKeepsForeignKeys();
    void saveAnnouncesEvenWhenWriteFails();
    void unusableFileIsNeverWrittenOver();
    void piHint_data();
    void piHint();
    void rates();
    void rateBesideAKeyStartingWithAByteOrderMark();
    void trackingToggledCarriesPosition();
};

void TestPrefsStore::defaultsWithoutFile()
{
    TestEnvironment env;
    const PrefsStore::Snapshot s = PrefsStore::loadSnapshot();
    QCOMPARE(s, PrefsStore::Snapshot());
    QVERIFY(s.yourName.isEmpty() && s.notes.isEmpty() && s.clientAddr.isEmpty());
    // The literal defaults are checked too, because the comparison with a fresh Snapshot would
    // still hold if both sides changed together.
    QCOMPARE(s.dueDate, QStringLiteral("Net 15"));
    QCOMPARE(s.tax, QStringLiteral("0"));
    QVERIFY(!PrefsStore::loadPiHintShown());
    QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("invoice_prefs.json")))); // reading writes nothing
}

void TestPrefsStore::fieldsOfOtherTypes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("dueDate");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("yourName");
    // Empty text falls back to the default for due_date and tax.
    QTest::newRow("empty texts") << QByteArray(R"({"due_date":"","tax":"","your_name":"Ana"})")
                                 << "Net 15" << "0" << "Ana";
    // Numbers are accepted and turned into text, so 30 becomes "30" without a unit or prefix.
    QTest::newRow("numbers") << QByteArray(R"({"due_date":30,"tax":8,"your_name":1})") << "30" << "8" << "1";
    QTest::newRow("fraction") << QByteArray(R"({"tax":7.5})") << "Net 15" << "7.5" << "";
    // A boolean is not converted: due_date gets its default, as if the key were absent.
    QTest::newRow("zero number") << QByteArray(R"({"tax":0,"due_date":true})") << "Net 15" << "0" << "";
    QTest::newRow("kept") << QByteArray(R"({"due_date":"Net 30","tax":"8.5"})") << "Net 30" << "8.5" << "";
    // This is valid JSON, but only an object at the top level is read, so the name inside the
    // array is not picked up.
    QTest::newRow("top level array") << QByteArray(R"([{"your_name":"Ana"}])") << "Net 15" << "0" << "";
    QTest::newRow("not json") << QByteArray("{your_name") << "Net 15" << "0" << "";
}

void TestPrefsStore::fieldsOfOtherTypes()
{
    QFETCH(QByteArray, json);
    TestEnvironment env;
    env.writeDataFile(QStringLiteral("invoice_prefs.json"), json);
    const PrefsStore::Snapshot s = PrefsStore::loadSnapshot();
    QTEST(s.dueDate, "dueDate");
    QTEST(s.tax, "tax");
    QTEST(s.yourName, "yourName");
}

void TestPrefsStore::saveKeepsForeignKeys()
{
    TestEnvironment env;
    // Of these keys, only notes is a Snapshot field. The others must come through the save with
    // their values intact, even the nested object under future.
    env.writeDataFile(QStringLiteral("invoice_prefs.json"),
                      R"({"invoice_count":7,"rates":{"Promo":85},"pi_hint_shown":true,"future":{"x":[1]},"notes":"old"})");
    PrefsStore::Snapshot s;
    s.yourName = QStringLiteral("Ana Lima");
    s.notes.clear();
    PrefsNotifications notifications;
    QVERIFY(PrefsStore::save(s, notifications));

    const QJsonObject o = QJsonDocument::fromJson(env.readDataFile(QStringLiteral("invoice_prefs.json"))).object();
    QCOMPARE(o.value(QStringLiteral("invoice_count")).toInt(), 7);
    QCOMPARE(o.value(QStringLiteral("rates")).toObject().value(QStringLiteral("Promo")).toDouble(), 85.0);
    QVERIFY(o.value(QStringLiteral("pi_hint_shown")).toBool());
    QCOMPARE(o.value(QStringLiteral("future")).toObject().value(QStringLiteral("x")).toArray().size(), 1);
    // toString gives an empty string for a missing key as well, so the type check is what proves
    // that notes was written as text.
    QVERIFY(o.value(QStringLiteral("notes")).isString());
    QCOMPARE(o.value(QStringLiteral("notes")).toString(), QString()); // empty fields written, not dropped
    QCOMPARE(o.value(QStringLiteral("your_email")).toString(), QString());
    // Likewise, only contains tells an empty your_email from one that was left out.
    QVERIFY(o.contains(QStringLiteral("your_email")));
    QCOMPARE(PrefsStore::loadSnapshot(), s);
}

void TestPrefsStore::saveAnnouncesEvenWhenWriteFails()
{
    TestEnvironment env;
    PrefsNotifications notifications;
    QSignalSpy spy(&notifications, &PrefsNotifications::prefsChanged);
    {
        // The fault is confined to this block so that the hint flag below is set without it.
        WriteFault fault;
        QVERIFY(!PrefsStore::save(PrefsStore::Snapshot(), notifications));
        // A failed write is kept apart from an unusable file: save returns false in both cases,
        // and fileUnusable tells the caller which it was.
        QVERIFY(!PrefsStore::fileUnusable());
        QCOMPARE(fault.attempts(), 1);
    }
    // The signal goes out once although save returned false, so listeners cannot take it as proof
    // that the file changed.
    QCOMPARE(spy.count(), 1);
    PrefsStore::setPiHintShown(true);
    QCOMPARE(spy.count(), 1); // the hint flag is nobody's business
    QCOMPARE(PrefsNotifications::kPrefsChangedName, QLatin1StringView("com.vantle.hourloom.v2.prefsChanged"));
}

void TestPrefsStore::unusableFileIsNeverWrittenOver()
{
    TestEnvironment env;
    // The text breaks off inside rates. Saving over it would lose the count 41, which is still
    // legible in the bytes.
    const QByteArray broken = R"({"invoice_count": 41, "rates": {)";
    env.writeDataFile(QStringLiteral("invoice_prefs.json"), broken);
    PrefsNotifications notifications;
    QSignalSpy spy(&notifications, &PrefsNotifications::prefsChanged);
    QVERIFY(PrefsStore::fileUnusable());
    QVERIFY(!PrefsStore::save(PrefsStore::Snapshot(), notifications));
    PrefsStore::setPiHintShown(true);
    PrefsStore::setRate(QStringLiteral("Promo"), 90);
    QCOMPARE(env.readDataFile(QStringLiteral("invoice_prefs.json")), broken);
    // The one signal comes from save; the other two writers are not handed the notifications
    // object.
    QCOMPARE(spy.count(), 1);
}

void TestPrefsStore::piHint_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("shown");
    QTest::newRow("true") << QByteArray(R"({"pi_hint_shown":true})") << true;
    // A nonzero number counts as true, but the text "true" does not.
    QTest::newRow("one") << QByteArray(R"({"pi_hint_shown":1})") << true;
    QTest::newRow("zero") << QByteArray(R"({"pi_hint_shown":0})") << false;
    QTest::newRow("text true") << QByteArray(R"({"pi_hint_shown":"true"})") << false;
    QTest::newRow("absent") << QByteArray(R"({})") << false;
}

void TestPrefsStore::piHint()
{
    QFETCH(QByteArray, json);
    TestEnvironment env;
    env.writeDataFile(QStringLiteral("invoice_prefs.json"), json);
    QTEST(PrefsStore::loadPiHintShown(), "shown");
    // Setting the flag both ways from each planted value shows that an old value of another type
    // is replaced rather than kept.
    PrefsStore::setPiHintShown(true);
    QVERIFY(PrefsStore::loadPiHintShown());
    PrefsStore::setPiHintShown(false);
    QVERIFY(!PrefsStore::loadPiHintShown());
}

void TestPrefsStore::rates()
{
    TestEnvironment env;
    env.writeDataFile(QStringLiteral("invoice_prefs.json"),
                      R"({"tax":"5","rates":{"Promo":85,"Text":"72.5","Bad":"abc","Odd":true,"promo":60}})");
    QCOMPARE(PrefsStore::rate(QStringLiteral("Promo")), std::optional<double>(85));
    QCOMPARE(PrefsStore::rate(QStringLiteral("Text")), std::optional<double>(72.5));
    QVERIFY(!PrefsStore::rate(QStringLiteral("Bad")));
    QVERIFY(!PrefsStore::rate(QStringLiteral("Missing")));
    // Promo, Text and promo count. "abc" is no number and true is not taken as 1, so those two
    // entries are dropped.
    QCOMPARE(PrefsStore::rates().size(), 3);

    PrefsStore::setRate(QStringLiteral("Promo"), 92.5);
    QCOMPARE(PrefsStore::rate(QStringLiteral("Promo")), std::optional<double>(92.5));
    QCOMPARE(PrefsStore::rate(QStringLiteral("promo")), std::optional<double>(60)); // titles are case-sensitive
    // Changing a rate leaves the form fields in the same file alone.
    QCOMPARE(PrefsStore::loadSnapshot().tax, QStringLiteral("5"));
}

// A key that only looks like "rates" stays itself, and the rate lands in the real one.
void TestPrefsStore::rateBesideAKeyStartingWithAByteOrderMark()
{
    TestEnvironment env;
    // The three escaped bytes are U+FEFF in UTF-8. The last escape ends at the r because that is
    // not a hex digit; a key starting with a to f would be swallowed into it.
    env.writeDataFile(QStringLiteral("invoice_prefs.json"), "{\"\xEF\xBB\xBFrates\":{\"x\":1}}");
    PrefsStore::setRate(QStringLiteral("y"), 2);
    // The raw mark is swapped for its JSON escape before parsing, so the key keeps the character
    // whatever the parser does with the raw bytes.
    const QJsonObject top = QJsonDocument::fromJson(env.readDataFile(QStringLiteral("invoice_prefs.json"))
                                                        .replace("\xEF\xBB\xBF", "\\ufeff"))
                                .object();
    QCOMPARE(top, (QJsonObject{{QChar(0xFEFF) + QStringLiteral("rates"), QJsonObject{{QStringLiteral("x"), 1}}},
                               {QStringLiteral("rates"), QJsonObject{{QStringLiteral("y"), 2}}}}));
    QCOMPARE(PrefsStore::rate(QStringLiteral("y")), std::optional<double>(2));
}

void TestPrefsStore::trackingToggledCarriesPosition()
{
    PrefsNotifications notifications;
    QSignalSpy spy(&notifications, &PrefsNotifications::trackingToggled);
    notifications.postTrackingToggled(false);
    QCOMPARE(spy.count(), 1);
    // The signal's argument carries the new state, so a listener need not ask for it.
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(PrefsNotifications::kTrackingToggledName, QLatin1StringView("com.vantle.hourloom.v2.trackingToggled"));
}

QTEST_GUILESS_MAIN(TestPrefsStore)
#include "tst_prefs_store.moc"
