/*
 * Checks how a client's name is kept in step across five JSON files: the client list, drafts,
 * profiles, invoices and planned projects. Tests seed the files with raw text, call the stores'
 * free functions and compare the returned outcome, the message for the user and the bytes on disk.
 * A rename touches all five files; a delete clears the first three and leaves the invoices alone.
 * Both are all or nothing: an unreadable file or a refused write must leave the old name
 * everywhere. State lives in the files of the current TestEnvironment, so a test creates one
 * before its first store call, and a WriteFault makes writes fail as long as it exists.
 */
#include "style/BrandHex.h"
#include "data/ClientDraftsStore.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/PlannedProjectsStore.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using ClientsStore::CreateResult;
using ClientsStore::RenameResult;
using ClientsStore::DeleteResult;

namespace {
// These names serve for reading and writing the files, for choosing which write fails, and as the
// text expected in messages.
const QString kClients = QStringLiteral("clients.json");
const QString kDrafts = QStringLiteral("v2_client_drafts.json");
const QString kProfiles = QStringLiteral("v2_client_profiles.json");
const QString kLedger = QStringLiteral("invoices.json");
const QString kPlanned = QStringLiteral("v2_planned_projects.json");

// An empty string stands for a project without a client: its clientName stays unset, which is not
// the same as an empty name.
void writePlanned(const QStringList &clients)
{
    QList<PlannedProject> projects;
    for (const QString &client : clients) {
        PlannedProject p = PlannedProject::makeNew();
        p.name = QStringLiteral("Promo");
        if (!client.isEmpty())
            p.clientName = client;
        projects.append(p);
    }
    QVERIFY(PlannedProjectsStore::saveAll(projects));
}

// Reads the file itself and not through a store, so it shows what was really written. A missing or
// broken file comes back as an empty object.
QJsonValue readJson(const TestEnvironment &env, const QString &name)
{
    const QJsonDocument doc = QJsonDocument::fromJson(env.readDataFile(name));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Acme with two titles, its draft and profile; "acme" is another client.
void writeAcme(const TestEnvironment &env)
{
    // "Acme" and "acme" differ in case alone, so a comparison that ignored case would show up as
    // damage to the second client.
    env.writeDataFile(kClients, R"({"Acme":["Promo","Spot"],"acme":["Other"]})");
    env.writeDataFile(kDrafts, R"({"Acme":["cut 1"],"acme":["cut 9"]})");
    env.writeDataFile(kProfiles, R"({"Acme":{"color":"#D9A03C","contact":"Ana"},"acme":{}})");
    // Acme owns the first and third invoice, with another client between them, so a rename that
    // stopped at its first match would be caught.
    env.writeDataFile(kLedger, R"([{"client_name":"Acme","id":"1"},{"client_name":"acme","id":"2"},{"client_name":"Acme","id":"3"}])");
    // Gives two projects to Acme, one to acme and one to nobody.
    writePlanned({"Acme", "acme", "", "Acme"});
}
}

class TestClientStores : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createClient();
    void createNeverWritesOverUnreadableList_data();
    void createNeverWritesOverUnreadableList();
    void addProject();
    void renameMovesEverything();
    void renameOutcomes_data();
    void renameOutcomes();
    void renameStopsAtFirstFailedWrite_data();
    void renameStopsAtFirstFailedWrite();
    void deleteClient();
    void deleteClientReportsFailedWrites_data();
    void deleteClientReportsFailedWrites();
    void namesCompareComposed();
    void putProfile();
    void removeSessionFromDrafts();
    void profileCoding();
    void brandHex_data();
    void brandHex();
};

void TestClientStores::createClient()
{
    TestEnvironment env;
    // Spaces and line breaks are trimmed first, which leaves nothing here. A refused name must not
    // even create the file.
    QCOMPARE(ClientsStore::createClient(QStringLiteral(" \n ")), CreateResult::emptyName);
    QVERIFY(!QFileInfo::exists(env.dataFile(kClients)));
    QCOMPARE(ClientsStore::message(CreateResult::emptyName), QStringLiteral("Name can't be empty."));

    // Stored without the outer spaces, which is why plain "Acme" is taken on the next call.
    QCOMPARE(ClientsStore::createClient(QStringLiteral("  Acme  ")), CreateResult::created);
    QCOMPARE(ClientsStore::createClient(QStringLiteral("Acme")), CreateResult::nameTaken);
    QCOMPARE(ClientsStore::message(CreateResult::nameTaken), QStringLiteral("Another client already uses that name."));
    QCOMPARE(ClientsStore::createClient(QStringLiteral("acme")), CreateResult::created);
    // Upper-case letters sort before lower-case ones, so "Acme" comes before "acme".
    QCOMPARE(ClientsStore::loadAll().keys(), QStringList({"Acme", "acme"}));
    QCOMPARE(readJson(env, kClients).toObject().value("Acme").toArray().size(), 0);

    // Without a file name the fault also hits clients.json. It lasts until the end of the test.
    WriteFault fault;
    QCOMPARE(ClientsStore::createClient(QStringLiteral("Beta")), CreateResult::saveFailed);
    QCOMPARE(ClientsStore::message(CreateResult::saveFailed),
             QStringLiteral("Couldn't save clients.json: the disk refused the write. Nothing was changed."));
}

// Four ways to be unreadable: cut-off JSON, one wrong element among good titles, null in place of
// a list, and the wrong outer type. A single bad title is enough to condemn the whole file.
void TestClientStores::createNeverWritesOverUnreadableList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not json") << QByteArray(R"({"Acme":[)");
    QTest::newRow("title not a text") << QByteArray(R"({"Acme":["Promo",3]})");
    QTest::newRow("list is null") << QByteArray(R"({"Acme":null})");
    QTest::newRow("array") << QByteArray(R"(["Acme"])");
}

void TestClientStores::createNeverWritesOverUnreadableList()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    env.writeDataFile(kClients, bytes);
    // An unreadable list loads as empty, just like a missing one, so listTrouble is what tells the
    // two apart. Without it a create would write a new list over the old data.
    QVERIFY(ClientsStore::loadAll().isEmpty());
    QVERIFY(ClientsStore::listTrouble().has_value());
    // Refused for what it is: trying again cannot help.
    QCOMPARE(ClientsStore::createClient(QStringLiteral("Beta")), CreateResult::unreadable);
    QVERIFY(!ClientsStore::addProject(QStringLiteral("Promo"), QStringLiteral("Beta")));
    // Acme cannot be found in a list that loads as empty, but the answer must be unreadable and
    // not notFound, which would misstate the cause.
    QCOMPARE(ClientsStore::renameClient(QStringLiteral("Acme"), QStringLiteral("Beta")), RenameResult::unreadable);
    QCOMPARE(ClientsStore::deleteClient(QStringLiteral("Acme")), DeleteResult::unreadable);
    const QString told = QStringLiteral("Couldn't read clients.json. Nothing was changed.");
    QCOMPARE(ClientsStore::message(CreateResult::unreadable), told);
    QCOMPARE(ClientsStore::message(RenameResult::unreadable), told);
    QCOMPARE(ClientsStore::message(DeleteResult::unreadable), told);
    // After four refused operations the bytes are still exactly those written at the start.
    QCOMPARE(env.readDataFile(kClients), bytes);
}

// Adding a title creates the client when it is missing. Unlike createClient it keeps the trailing
// space of the name. Adding "Promo" twice reports success both times but stores it once, so the
// list ends as Promo, Spot.
void TestClientStores::addProject()
{
    TestEnvironment env;
    QVERIFY(ClientsStore::addProject(QStringLiteral("Promo"), QStringLiteral("Acme ")));
    QVERIFY(ClientsStore::addProject(QStringLiteral("Promo"), QStringLiteral("Acme ")));
    QVERIFY(ClientsStore::addProject(QStringLiteral("Spot"), QStringLiteral("Acme ")));
    QCOMPARE(ClientsStore::loadAll().value(QStringLiteral("Acme ")), QStringList({"Promo", "Spot"}));
}

void TestClientStores::renameMovesEverything()
{
    TestEnvironment env;
    writeAcme(env);
    // The new name is trimmed before use, so " Beta " becomes "Beta" in each file checked below.
    QCOMPARE(ClientsStore::renameClient(QStringLiteral("Acme"), QStringLiteral(" Beta ")), RenameResult::renamed);

    const QJsonObject clients = readJson(env, kClients).toObject();
    QCOMPARE(clients.keys(), QStringList({"Beta", "acme"}));
    // The titles move along with the name and keep their order.
    QCOMPARE(clients.value("Beta").toArray(), QJsonArray({"Promo", "Spot"}));
    const NameLists drafts = ClientDraftsStore::loadAll();
    QCOMPARE(drafts.value("Beta"), QStringList{"cut 1"});
    QCOMPARE(drafts.value("acme"), QStringList{"cut 9"});
    QVERIFY(!drafts.contains("Acme"));
    const ClientProfiles profiles = ClientProfilesStore::loadAll();
    QCOMPARE(profiles.value("Beta").contactName, std::optional<QString>("Ana"));
    QVERIFY(profiles.contains("acme") && !profiles.contains("Acme"));
    // The ledger is read raw and by position, so the order of the invoices is checked together
    // with their names.
    const QJsonArray ledger = readJson(env, kLedger).toArray();
    QCOMPARE(ledger.at(0).toObject().value("client_name").toString(), QStringLiteral("Beta"));
    QCOMPARE(ledger.at(1).toObject().value("client_name").toString(), QStringLiteral("acme"));
    QCOMPARE(ledger.at(2).toObject().value("client_name").toString(), QStringLiteral("Beta"));
    QStringList planned;
    for (const PlannedProject &p : PlannedProjectsStore::loadAll())
        planned.append(p.clientName.value_or("-"));
    QCOMPARE(planned, QStringList({"Beta", "acme", "-", "Beta"}));
}

void TestClientStores::renameOutcomes_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<RenameResult>("result");
    QTest::addColumn<QString>("text");
    // Trimming makes the new name equal to the old one. This must be noticed before the check for
    // taken names, or a client would collide with itself.
    QTest::newRow("same name trailing space") << "Acme" << "Acme " << RenameResult::unchanged << "";
    QTest::newRow("empty") << "Acme" << "  " << RenameResult::emptyName << "Name can't be empty.";
    // Ghost has a profile but no entry in the client list, and a profile alone does not make a
    // client that can be renamed.
    QTest::newRow("profile only") << "Ghost" << "Beta" << RenameResult::notFound
                                  << "Couldn't find the original client to rename.";
    // Only the new name is trimmed. The old one must match as stored, so "Acme " is not found
    // although "Acme" exists.
    QTest::newRow("old name not trimmed") << "Acme " << "Beta" << RenameResult::notFound
                                          << "Couldn't find the original client to rename.";
    QTest::newRow("taken") << "Acme" << "acme" << RenameResult::nameTaken << "Another client already uses that name.";
}

void TestClientStores::renameOutcomes()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(RenameResult, result);
    TestEnvironment env;
    writeAcme(env);
    // Replaces the profiles from writeAcme, so the "profile only" row has its Ghost. The "taken"
    // row still works because acme stays in the client list.
    env.writeDataFile(kProfiles, R"({"Ghost":{"color":"#000000"}})");
    // The three files are joined into one byte string, so a single comparison after the call
    // covers them.
    const QByteArray before = env.readDataFile(kClients) + env.readDataFile(kDrafts) + env.readDataFile(kProfiles);
    QCOMPARE(ClientsStore::renameClient(from, to), result);
    // An unchanged name has an empty message: there is nothing to tell the user.
    QTEST(ClientsStore::message(result), "text");
    QCOMPARE(env.readDataFile(kClients) + env.readDataFile(kDrafts) + env.readDataFile(kProfiles), before);
}

void TestClientStores::renameStopsAtFirstFailedWrite_data()
{
    QTest::addColumn<QString>("failing");   // file whose write fails
    QTest::addColumn<QString>("unreadable"); // file made unreadable before the rename
    QTest::addColumn<QStringList>("moved");  // files that show the new name afterwards
    QTest::addColumn<RenameResult>("result");
    // Every file is staged before any is replaced: a refused write moves nothing.
    for (const QString &file : {kClients, kDrafts, kProfiles, kLedger, kPlanned})
        QTest::addRow("%s write", qPrintable(file)) << file << QString() << QStringList() << RenameResult::saveFailed;
    // A file that cannot be read is found before anything is replaced, so the outcome is
    // unreadable and not saveFailed.
    QTest::newRow("drafts unreadable") << QString() << kDrafts << QStringList() << RenameResult::unreadable;
    QTest::newRow("profiles unreadable") << QString() << kProfiles << QStringList() << RenameResult::unreadable;
}

// Prepares one obstacle per row, either a broken file or a refused write, then renames and looks
// at each file for the new name. The moved column is empty in each row, so "Beta" may turn up
// nowhere.
void TestClientStores::renameStopsAtFirstFailedWrite()
{
    QFETCH(QString, failing);
    QFETCH(QString, unreadable);
    QFETCH(QStringList, moved);
    TestEnvironment env;
    writeAcme(env);
    if (!unreadable.isEmpty())
        env.writeDataFile(unreadable, "{broken");
    // Optional because a WriteFault acts from its construction on, and the unreadable rows need
    // writes to work.
    std::optional<WriteFault> fault;
    if (!failing.isEmpty())
        fault.emplace(failing);
    QTEST(ClientsStore::renameClient(QStringLiteral("Acme"), QStringLiteral("Beta")), "result");
    // Lifts the fault before the files are examined.
    fault.reset();
    for (const QString &file : {kClients, kDrafts, kProfiles, kLedger, kPlanned}) {
        // The broken file must keep its broken bytes: overwriting it could destroy data that is
        // still recoverable by hand.
        if (file == unreadable) {
            QCOMPARE(env.readDataFile(file), QByteArray("{broken"));
            continue;
        }
        // None of the seeded files contains "Beta", so finding it can only come from the rename.
        QCOMPARE(env.readDataFile(file).contains("Beta"), moved.contains(file));
    }
}

void TestClientStores::deleteClient()
{
    TestEnvironment env;
    // Nothing to delete means nothing is written, so no profiles file comes into being.
    QCOMPARE(ClientsStore::deleteClient(QStringLiteral("Nobody")), DeleteResult::notFound);
    QVERIFY(!QFileInfo::exists(env.dataFile(kProfiles)));

    writeAcme(env);
    // Replaces the drafts so that Draftee exists nowhere else, and acme has no drafts any more.
    env.writeDataFile(kDrafts, R"({"Draftee":["s"],"Acme":["cut 1"]})");
    const QByteArray clientsBefore = env.readDataFile(kClients);
    QCOMPARE(ClientsStore::deleteClient(QStringLiteral("Draftee")), DeleteResult::removed); // only in the drafts
    // Deleting a client known from the drafts alone leaves the bytes of the client list as they
    // were.
    QCOMPARE(env.readDataFile(kClients), clientsBefore);
    QVERIFY(!ClientDraftsStore::loadAll().contains("Draftee"));

    QCOMPARE(ClientsStore::deleteClient(QStringLiteral("Acme")), DeleteResult::removed);
    QCOMPARE(ClientsStore::loadAll().keys(), QStringList{"acme"});
    // Draftee went first and Acme now, which were the two entries, so the drafts are empty.
    QVERIFY(ClientDraftsStore::loadAll().isEmpty());
    QCOMPARE(ClientProfilesStore::loadAll().keys(), QStringList{"acme"});
    QVERIFY(env.readDataFile(kLedger).contains("\"Acme\"")); // invoices keep the name

    // An unreadable profiles file refuses the delete: the profile it may hold would
    // otherwise pass to the next client of that name.
    env.writeDataFile(kProfiles, "{nope");
    // Taken after the earlier deletes, since the list has changed since clientsBefore.
    const QByteArray kept = env.readDataFile(kClients);
    QCOMPARE(ClientsStore::deleteClient(QStringLiteral("acme")), DeleteResult::unreadable);
    // The message names the profiles file, while the same result named clients.json in the test
    // above. The text depends on what went wrong last, not just on the result value.
    QCOMPARE(ClientsStore::message(DeleteResult::unreadable),
             QStringLiteral("Couldn't read v2_client_profiles.json. Nothing was changed."));
    QCOMPARE(env.readDataFile(kProfiles), QByteArray("{nope"));
    QCOMPARE(env.readDataFile(kClients), kept);
}

// A failing write stops the delete and names the file; every file keeps the client.
void TestClientStores::deleteClientReportsFailedWrites_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("stillNamed"); // files that keep the client afterwards
    // Three rows and not five, because a delete does not write the ledger and the planned projects
    // are not part of this check. Each row expects all three files to keep the client.
    for (const QString &file : {kClients, kDrafts, kProfiles})
        QTest::addRow("%s", qPrintable(file)) << file << QStringList{kClients, kDrafts, kProfiles};
}

void TestClientStores::deleteClientReportsFailedWrites()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, stillNamed);
    TestEnvironment env;
    writeAcme(env);
    // Stays in force until the test ends; the checks below only read.
    WriteFault fault(failing);
    QCOMPARE(ClientsStore::deleteClient(QStringLiteral("Acme")), DeleteResult::failed);
    // message takes the result alone and still names the failing file, so the store has to
    // remember it. Ask for the text before starting another operation.
    QCOMPARE(ClientsStore::message(DeleteResult::failed),
             "Couldn't save " + failing + ": the disk refused the write. Nothing was changed.");
    // The search is case-sensitive, so the other client "acme" cannot stand in for a lost "Acme".
    for (const QString &file : {kClients, kDrafts, kProfiles})
        QCOMPARE(env.readDataFile(file).contains("\"Acme\""), stillNamed.contains(file));
}

void TestClientStores::namesCompareComposed()
{
    TestEnvironment env;
    QCOMPARE(ClientsStore::createClient(QStringLiteral("Caf\u00e9")), CreateResult::created);
    // The same visible name in two spellings: one character U+00E9, or a plain e followed by the
    // combining accent U+0301. Both have the same composed form, so the second counts as taken.
    QCOMPARE(ClientsStore::createClient(QStringLiteral("Cafe\u0301")), CreateResult::nameTaken);
    QCOMPARE(ClientsStore::createClient(QStringLiteral("Beta")), CreateResult::created);
    // A rename has to compare the same way, or it would let in the duplicate that create refuses.
    QCOMPARE(ClientsStore::renameClient(QStringLiteral("Beta"), QStringLiteral("Cafe\u0301")), RenameResult::nameTaken);
}

void TestClientStores::putProfile()
{
    TestEnvironment env;
    ClientProfile green;
    green.color = QStringLiteral("#30D158");
    QCOMPARE(ClientProfilesStore::put(QStringLiteral("Acme"), green), ClientProfilesStore::PutResult::saved);
    // An empty profile is still an entry: it is written as { } and not left out.
    QCOMPARE(ClientProfilesStore::put(QStringLiteral("Beta"), ClientProfile::empty()), ClientProfilesStore::PutResult::saved);
    // simplified() folds line breaks and indentation into single spaces, so the check does not
    // depend on the layout of the file.
    QCOMPARE(env.readDataFile(kProfiles).simplified(), QByteArray(R"({ "Acme": { "color": "#30D158" }, "Beta": { } })"));
    {
        // The inner scope ends the fault before the next step, which must fail for a different
        // reason.
        WriteFault fault(kProfiles);
        QCOMPARE(ClientProfilesStore::put(QStringLiteral("Acme"), ClientProfile()), ClientProfilesStore::PutResult::writeFailed);
    }
    // A colour that is a number makes the file unreadable. put refuses even though it was about to
    // replace that very entry, because it would have to rewrite the whole file.
    env.writeDataFile(kProfiles, "{\"Acme\": {\"color\": 5}}");
    QCOMPARE(ClientProfilesStore::put(QStringLiteral("Acme"), green), ClientProfilesStore::PutResult::unreadable);
    QCOMPARE(env.readDataFile(kProfiles), QByteArray("{\"Acme\": {\"color\": 5}}"));
}

void TestClientStores::removeSessionFromDrafts()
{
    TestEnvironment env;
    // A holds s1 twice and loses both. B holds nothing else and disappears. C was empty from the
    // start and is cleared out by the same write, while D is not involved.
    env.writeDataFile(kDrafts, R"({"A":["s1","s2","s1"],"B":["s1"],"C":[],"D":["x"]})");
    ClientDraftsStore::removeSession(QStringLiteral("s1"));
    const NameLists drafts = ClientDraftsStore::loadAll();
    QCOMPARE(drafts.value("A"), QStringList{"s2"});
    QCOMPARE(drafts.keys(), QStringList({"A", "D"})); // B emptied, C was already empty

    // Here no list contains the session, so the empty C stays: the tidying happens only along with
    // a real removal.
    env.writeDataFile(kDrafts, R"({"C":[]})");
    ClientDraftsStore::removeSession(QStringLiteral("nowhere"));
    QCOMPARE(env.readDataFile(kDrafts), QByteArray(R"({"C":[]})")); // nothing shrank: no write
}

void TestClientStores::profileCoding()
{
    TestEnvironment env;
    // An empty profile is written as an empty object, with no keys for the unset fields.
    QVERIFY(ClientProfilesStore::saveAll({{"Acme", ClientProfile::empty()}}));
    QCOMPARE(readJson(env, kProfiles).toObject().value("Acme").toObject(), QJsonObject());

    // A has just the older "contact" key, which is read as contactName; in B both keys are present
    // and contactName wins. A null counts as unset, while an empty address is a value of its own.
    env.writeDataFile(kProfiles, R"({"A":{"contact":"Old","notes":null},"B":{"contact":"Old","contactName":"New","address":""}})");
    const ClientProfiles profiles = ClientProfilesStore::loadAll();
    QCOMPARE(profiles.value("A").contactName, std::optional<QString>("Old"));
    QVERIFY(!profiles.value("A").notes);
    QCOMPARE(profiles.value("B").contactName, std::optional<QString>("New"));
    QCOMPARE(profiles.value("B").address, std::optional<QString>(""));
    // The empty address text is among the things that set B apart from an empty profile.
    QVERIFY(profiles.value("B") != ClientProfile::empty());
    QVERIFY(qHash(profiles.value("A")) != qHash(profiles.value("B")));

    // Saving what was loaded turns the old key into the new one. The null notes are left out, so
    // contactName is the single key that remains for A.
    QVERIFY(ClientProfilesStore::saveAll(profiles));
    const QJsonObject written = readJson(env, kProfiles).toObject().value("A").toObject();
    QCOMPARE(written.keys(), QStringList{"contactName"}); // legacy key never written

    // One field of the wrong type makes the whole file load as empty, not just that profile.
    env.writeDataFile(kProfiles, R"({"A":{"color":3}})");
    QVERIFY(ClientProfilesStore::loadAll().isEmpty());
}

void TestClientStores::brandHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color"); // empty: rejected
    QTest::newRow("with sign") << "#D9A03C" << "#d9a03c";
    QTest::newRow("lower, no sign") << "d9a03c" << "#d9a03c";
    // Exactly six characters must follow the optional number sign: five and eight are both
    // refused, so there is no alpha form.
    QTest::newRow("5 digits") << "#D9A03" << "";
    QTest::newRow("8 digits") << "#D9A03CFF" << "";
    // One leading number sign is accepted; a second one counts as part of the digits and is
    // refused.
    QTest::newRow("two number signs") << "##D9A03C" << "";
    QTest::newRow("name") << "orange" << "";
    // The short web form with three digits is not expanded to six.
    QTest::newRow("three digits") << "#fff" << "";
    // The sign takes one of the six places and the rest is read as a number: +0A0B0 is hex A0B0,
    // which fills up to 00a0b0.
    QTest::newRow("plus sign") << "+0A0B0" << "#00a0b0";
    // Minus zero is still zero and gives black, while -00001 in the next row is negative and is
    // refused.
    QTest::newRow("minus zero") << "-00000" << "#000000";
    QTest::newRow("minus nonzero") << "-00001" << "";
    // U+FF11 is a digit to Unicode but not a hex digit here, so just the ASCII forms pass.
    QTest::newRow("fullwidth digit") << QStringLiteral("#D9A03\uFF11") << "";
}

void TestClientStores::brandHex()
{
    QFETCH(QString, text);
    QFETCH(QString, color);
    const auto parsed = colorFromBrandHex(text);
    QCOMPARE(parsed.has_value(), !color.isEmpty());
    if (parsed) {
        // name() returns lower-case #rrggbb, so the expected texts are in lower case whatever the
        // input was. It leaves out alpha, which is why opacity is checked separately.
        QCOMPARE(parsed->name(), color);
        QCOMPARE(parsed->alphaF(), 1.0f);
    }
}

// No window or widget is created, so a core application is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestClientStores)
#include "tst_client_stores.moc"
