/*
 * Plants JSON files in a private environment, calls refresh() on a ClientsListData and compares
 * the rows with what those files should give. Names come from clients.json; the dot, colour and
 * contact come from v2_client_profiles.json. The environment has to exist before the model is
 * refreshed, and rows, names and signals are looked at only after refresh(). The _data functions
 * supply the cases for the test of the same name, where empty bytes mean that the file is not
 * written.
 */
#include "models/ClientsListData.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

using Dot = ClientsListData::Dot;

namespace {
const QString kClients = QStringLiteral("clients.json");
const QString kProfiles = QStringLiteral("v2_client_profiles.json");

QStringList names(const ClientsListData &data) { return data.names(); }
}

class TestClientsListData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void orderIsPlainTextOrder();
    void unusableClientListIsEmpty_data();
    void unusableClientListIsEmpty();
    void dotAndContact_data();
    void dotAndContact();
    void oneBadProfileEmptiesProfiles();
    void changedOnlyOnRealChange();
};

void TestClientsListData::orderIsPlainTextOrder()
{
    TestEnvironment env;
    // Order goes by character code: the capitals of Beta and Zeta sort before the small a of acme,
    // and É (U+00C9) sorts after the ASCII letters. A sort that ignores case would put acme first
    // and fail.
    env.writeDataFile(kClients, R"({"Zeta":[],"acme":["Promo"],"Beta":[],"\u00c9clair":[]})");
    // Profiles of clients that are not in the list never make rows.
    env.writeDataFile(kProfiles, R"({"Ghost":{"color":"#000000"}})");
    ClientsListData data;
    data.refresh();
    QCOMPARE(names(data), QStringList({"Beta", "Zeta", "acme", "\u00c9clair"}));
    QCOMPARE(data.namesOtherThan(QStringLiteral("Zeta")), QStringList({"Beta", "acme", "\u00c9clair"}));
}

void TestClientsListData::unusableClientListIsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not json") << QByteArray(R"({"Acme":[)");
    QTest::newRow("array") << QByteArray(R"(["Acme"])");
    // The outer shape is right here; one number inside Acme's array is enough to leave no rows.
    QTest::newRow("list not of texts") << QByteArray(R"({"Acme":[3]})");
}

void TestClientsListData::unusableClientListIsEmpty()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    if (!bytes.isEmpty())
        env.writeDataFile(kClients, bytes);
    ClientsListData data;
    data.refresh();
    QVERIFY(data.rows().isEmpty());
}

void TestClientsListData::dotAndContact_data()
{
    QTest::addColumn<QByteArray>("profile"); // the entry under "Acme", empty for none
    QTest::addColumn<Dot>("dot");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<std::optional<QString>>("contact");
    const QColor blue(0x0A, 0x84, 0xFF);
    QTest::newRow("hex") << QByteArray(R"({"color":"#0A84FF","contactName":"Ana"})") << Dot::own << blue
                         << std::optional<QString>("Ana");
    QTest::newRow("hex without sign") << QByteArray(R"({"color":"0A84FF"})") << Dot::own << blue
                                      << std::optional<QString>();
    // QColor itself would accept "blue", so this row pins down that a colour name does not count
    // as an own colour.
    QTest::newRow("colour name") << QByteArray(R"({"color":"blue"})") << Dot::fallback << QColor()
                                 << std::optional<QString>();
    QTest::newRow("five digits") << QByteArray(R"({"color":"#0A84F"})") << Dot::fallback << QColor()
                                 << std::optional<QString>();
    QTest::newRow("legacy contact key") << QByteArray(R"({"contact":"Ana"})") << Dot::fallback << QColor()
                                        << std::optional<QString>("Ana");
    // QString("") and QString() compare equal, so only the optional around them tells an empty
    // contact from an absent one.
    QTest::newRow("empty contact stays present") << QByteArray(R"({"contactName":""})") << Dot::fallback << QColor()
                                                 << std::optional<QString>("");
    QTest::newRow("no profile") << QByteArray() << Dot::noProfile << QColor() << std::optional<QString>();
}

void TestClientsListData::dotAndContact()
{
    QFETCH(QByteArray, profile);
    QFETCH(Dot, dot);
    TestEnvironment env;
    env.writeDataFile(kClients, R"({"Acme":[]})");
    // The case holds just the entry, so {"color":"blue"} is wrapped to {"Acme":{"color":"blue"}}
    // before it is written.
    if (!profile.isEmpty())
        env.writeDataFile(kProfiles, "{\"Acme\":" + profile + "}");
    ClientsListData data;
    data.refresh();
    QCOMPARE(data.rows().size(), 1);
    const ClientsListData::Row &row = data.rows().first();
    QCOMPARE(row.dot, dot);
    if (dot == Dot::own)
        QTEST(row.color, "color");
    QTEST(row.contact, "contact");
}

void TestClientsListData::oneBadProfileEmptiesProfiles()
{
    TestEnvironment env;
    env.writeDataFile(kClients, R"({"Acme":[],"Beta":[]})");
    // Acme's entry is good; the number in Beta's color costs both clients their profile.
    env.writeDataFile(kProfiles, R"({"Acme":{"color":"#0A84FF","contactName":"Ana"},"Beta":{"color":5}})");
    ClientsListData data;
    data.refresh();
    for (const ClientsListData::Row &row : data.rows()) {
        QCOMPARE(row.dot, Dot::noProfile);
        QVERIFY(!row.contact);
    }
}

void TestClientsListData::changedOnlyOnRealChange()
{
    TestEnvironment env;
    env.writeDataFile(kClients, R"({"Acme":[]})");
    ClientsListData data;
    // Connected before the first refresh, because going from no rows to one is the first change
    // counted. The second refresh reads the same file and adds nothing.
    QSignalSpy changed(&data, &ClientsListData::changed);
    data.refresh();
    data.refresh();
    QCOMPARE(changed.count(), 1);
    // The name stays the same; a profile appearing, with its contact, is enough for a second
    // signal.
    env.writeDataFile(kProfiles, R"({"Acme":{"contactName":"Ana"}})");
    data.refresh();
    QCOMPARE(changed.count(), 2);
}

QTEST_GUILESS_MAIN(TestClientsListData)
#include "tst_clients_list_data.moc"
