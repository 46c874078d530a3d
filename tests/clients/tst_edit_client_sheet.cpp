/*
 * Opens the edit sheet on a seeded set of client files, changes its form the way a user would,
 * then saves or cancels and checks the message, whether the sheet stays open and what the files
 * hold. A test makes its own TestEnvironment, writes the files, and only then builds a Presented,
 * which opens the sheet at once and fills the form from what is stored. Files rewritten after that
 * stand for a change made elsewhere while the sheet is open. The callback in Presented just
 * records the save, so every change on disk comes from the sheet.
 */
#include "clients/ClientColorGrid.h"
#include "clients/ClientFormDriver.h"
#include "clients/ClientProfileForm.h"
#include "clients/ColorSwatchButton.h"
#include "clients/EditClientSheet.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/PlannedProjectsStore.h"
#include "kit/BorderlessButton.h"
#include "kit/SheetButton.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"
#include "support-ui/Screenshots.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
const QString kClients = QStringLiteral("clients.json");
const QString kDrafts = QStringLiteral("v2_client_drafts.json");
const QString kProfiles = QStringLiteral("v2_client_profiles.json");
const QString kLedger = QStringLiteral("invoices.json");

// Acme (green, with a draft and invoices) beside Beta and another client "acme".
void writeClients(const TestEnvironment &env)
{
    // "acme" differs from "Acme" in case alone and has invoice 2, so a rename that ignored case
    // would show up as a changed "acme" entry or invoice.
    env.writeDataFile(kClients, R"({"Acme":["Promo"],"Beta":[],"acme":[]})");
    env.writeDataFile(kDrafts, R"({"Acme":["cut 1"]})");
    env.writeDataFile(kProfiles, R"({"Acme":{"color":"#30D158","contactName":"Ana"}})");
    env.writeDataFile(kLedger, R"([{"id":"1","client_name":"Acme"},{"id":"2","client_name":"acme"}])");
    // The project refers to its client by name, so it gives a rename one more place to update. It
    // is stored through PlannedProjectsStore and not as a raw file like the others.
    PlannedProject project = PlannedProject::makeNew();
    project.name = QStringLiteral("Promo");
    project.clientName = QStringLiteral("Acme");
    PlannedProjectsStore::saveAll({project});
}

// Joins the raw bytes of the four files, so comparing two results finds any rewrite, even one with
// the same meaning. Planned projects are not included; a test that cares about them has to load
// them itself.
QByteArray snapshot(const TestEnvironment &env)
{
    QByteArray all;
    for (const QString &name : {kClients, kDrafts, kProfiles, kLedger})
        all += env.readDataFile(name) + '\n';
    return all;
}

// A presented sheet and how often it reported a save.
struct Presented
{
    // By default the sheet is told of Beta alone, although writeClients() also stores "acme". The
    // callback holds this object's address, so a Presented must stay where it was built and not be
    // copied or moved.
    explicit Presented(const QString &name, const QStringList &others = {QStringLiteral("Beta")})
        : sheet(name, others, [this](const QString &stored) {
            ++saved;
            storedName = stored;
        })
    {
        sheet.open();
    }
    void typeName(const QString &text) { ClientFormDriver::typeName(sheet.form(), text); }
    int ringed() const { return ClientFormDriver::ringedSwatches(sheet.form()); }

    // Stays 0 after a refused or cancelled save and is 1 after a single good one.
    int saved = 0;
    QString storedName; // as the last save handed it on
    // Declared last so that the counter and name its callback writes to are built before the sheet
    // and outlive it.
    EditClientSheet sheet;
};
} // namespace

class TestEditClientSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsStoredProfile();
    void nameHints_data();
    void nameHints();
    void renameCarriesTheName();
    void refusedSaves_data();
    void refusedSaves();
    void unchangedNameSavesProfileOnly();
    void editsSurviveHideAndShow();
    void failedRenameChangesNothing_data();
    void failedRenameChangesNothing();
    void unreadableProfilesAreNeverWrittenOver();
    void cancelWritesNothing();
    void screenshots();
};

// Covers both ways in: an exact palette colour rings its swatch, while a colour that matches no
// swatch exactly still counts as set.
void TestEditClientSheet::loadsStoredProfile()
{
    TestEnvironment env;
    writeClients(env);
    Presented p(QStringLiteral("Acme"));
    QCOMPARE(p.sheet.form()->nameDraft(), QStringLiteral("Acme"));
    QVERIFY(p.sheet.form()->colorGrid()->swatches().at(2)->isSelected()); // Green
    QCOMPARE(p.ringed(), 1);
    // isVisibleTo() asks whether the button would show along with the sheet, so the answer does
    // not depend on the window being on screen.
    QVERIFY(p.sheet.form()->colorGrid()->resetButton()->isVisibleTo(&p.sheet));
    QCOMPARE(p.sheet.form()->nameHintText(), std::nullopt);
    QCOMPARE(p.sheet.form()->contactNameField()->text(), QStringLiteral("Ana"));
    QCOMPARE(p.sheet.title(), QStringLiteral("Acme"));

    // Reset clears the colour; nothing is written until Save.
    p.sheet.form()->colorGrid()->resetButton()->click();
    QCOMPARE(p.ringed(), 0);
    QVERIFY(!p.sheet.form()->colorGrid()->resetButton()->isVisibleTo(&p.sheet));
    QCOMPARE(p.sheet.form()->profile().color, std::nullopt);

    // A lower-case colour tints but rings nothing.
    env.writeDataFile(kProfiles, R"({"Acme":{"color":"#30d158"}})");
    // Opened after the file was rewritten, so this sheet reads the new colour. The ring compares
    // text, and "#30d158" is not "#30D158"; Reset needs just some colour to be set.
    Presented lower(QStringLiteral("Acme"));
    QCOMPARE(lower.ringed(), 0);
    QVERIFY(lower.sheet.form()->colorGrid()->resetButton()->isVisibleTo(&lower.sheet));
}

void TestEditClientSheet::nameHints_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("canSave");
    QTest::addColumn<QString>("title");
    // Trimmed, this is the stored name again, so it is neither a rename nor a duplicate: no hint,
    // and Save stays available for the profile.
    QTest::newRow("stored name with spaces") << " Acme\t" << "" << true << "Acme";
    // With nothing left after trimming, the title falls back to the stored name instead of going
    // blank.
    QTest::newRow("empty") << "" << "Name can't be empty." << false << "Acme";
    QTest::newRow("blanks") << "   " << "Name can't be empty." << false << "Acme";
    // The space is trimmed before the lookup and in the message, which quotes "Beta" and not "Beta
    // ".
    QTest::newRow("another client") << "Beta " << "\"Beta\" already exists as a client." << false << "Beta";
    // Names are compared with case, so "beta" does not clash with Beta and is an ordinary rename
    // with its hint.
    QTest::newRow("other case") << "beta"
                                << "Renaming will update past invoices, drafts, and projects that reference this client."
                                << true << "beta";
}

void TestEditClientSheet::nameHints()
{
    QFETCH(QString, typed);
    QFETCH(QString, hint);
    TestEnvironment env;
    writeClients(env);
    Presented p(QStringLiteral("Acme"));
    p.typeName(typed);
    // An empty hint column stands for no hint at all.
    QCOMPARE(p.sheet.form()->nameHintText().value_or(QString()), hint);
    QTEST(p.sheet.actionButton()->isEnabled(), "canSave");
    QTEST(p.sheet.title(), "title");
}

// One Save has to carry the new name into the client list, drafts, profiles, invoices and planned
// projects, since all of them refer to a client by name.
void TestEditClientSheet::renameCarriesTheName()
{
    TestEnvironment env;
    writeClients(env);
    Presented p(QStringLiteral("Acme"));
    p.typeName(QStringLiteral("Acme Films"));
    p.sheet.form()->contactNameField()->clear();
    // QLineEdit does not emit textEdited for clear(), as it is a change made by the program.
    // Typing a letter and deleting it ends in the same empty field through edits that count as the
    // user's.
    QTest::keyClick(p.sheet.form()->contactNameField(), Qt::Key_A);
    QTest::keyClick(p.sheet.form()->contactNameField(), Qt::Key_Backspace); // typed, then cleared
    QTest::keyClicks(p.sheet.form()->businessTypeField(), QStringLiteral("  "));
    p.sheet.trigger();
    QVERIFY(!p.sheet.isVisible());
    QCOMPARE(p.saved, 1);
    QCOMPARE(p.storedName, QStringLiteral("Acme Films"));

    const QJsonObject clients = QJsonDocument::fromJson(env.readDataFile(kClients)).object();
    // QJsonObject gives its keys sorted by character code, so capitals come before "acme".
    QCOMPARE(clients.keys(), QStringList({"Acme Films", "Beta", "acme"}));
    // The project titles move along with the key; a new entry with an empty list would have lost
    // "Promo".
    QCOMPARE(clients.value("Acme Films").toArray(), QJsonArray({"Promo"}));
    QCOMPARE(QJsonDocument::fromJson(env.readDataFile(kDrafts)).object().keys(), QStringList{"Acme Films"});
    const QJsonObject profiles = QJsonDocument::fromJson(env.readDataFile(kProfiles)).object();
    QCOMPARE(profiles.keys(), QStringList{"Acme Films"});
    // The cleared contact loses its key; blanks are kept as typed.
    QCOMPARE(profiles.value("Acme Films").toObject(),
             QJsonObject({{"color", "#30D158"}, {"businessType", "  "}}));
    const QJsonArray ledger = QJsonDocument::fromJson(env.readDataFile(kLedger)).array();
    QCOMPARE(ledger.at(0).toObject().value("client_name").toString(), QStringLiteral("Acme Films"));
    // Invoice 2 belongs to the other client and must keep its name.
    QCOMPARE(ledger.at(1).toObject().value("client_name").toString(), QStringLiteral("acme"));
    QCOMPARE(PlannedProjectsStore::loadAll().first().clientName, std::optional<QString>("Acme Films"));
}

void TestEditClientSheet::refusedSaves_data()
{
    QTest::addColumn<QByteArray>("clients"); // "clients.json" as it is when Save is pressed
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("message");
    const QString gone = QStringLiteral("\u201C" "Acme\u201D was deleted or renamed while this sheet was open. "
                                        "Nothing was saved.");
    const QString unreadable = QStringLiteral("Couldn't read clients.json. Nothing was changed.");
    // "Acme Films" was not there when the sheet opened, so the form has no reason to object and
    // the refusal has to come from the stored list at Save.
    QTest::newRow("name taken after opening") << QByteArray(R"({"Acme":[],"Acme Films":[]})") << true
                                              << "Another client already uses that name.";
    // The same file as in "deleted meanwhile" below, but with a new name typed: the rename itself
    // fails to find Acme, so the message differs.
    QTest::newRow("key gone, renaming") << QByteArray(R"({"Beta":[]})") << true
                                        << "Couldn't find the original client to rename.";
    // A profile stored under a name that is no longer a client would pass to the next
    // client created with that name.
    QTest::newRow("deleted meanwhile") << QByteArray(R"({"Beta":[]})") << false << gone;
    QTest::newRow("renamed meanwhile") << QByteArray(R"({"Acme 2":[],"Beta":[]})") << false << gone;
    // An unreadable list gives the same answer with and without a rename, as neither can tell
    // whether Acme still exists.
    QTest::newRow("list unreadable") << QByteArray(R"(["Acme"])") << false << unreadable;
    QTest::newRow("list unreadable, renaming") << QByteArray(R"(["Acme"])") << true << unreadable;
}

void TestEditClientSheet::refusedSaves()
{
    QFETCH(QByteArray, clients);
    QFETCH(bool, rename);
    TestEnvironment env;
    writeClients(env);
    Presented p(QStringLiteral("Acme"));
    env.writeDataFile(kClients, clients);
    // Taken after clients.json was replaced, so it holds that outside change and any later
    // difference is the sheet's doing.
    const QByteArray before = snapshot(env);
    if (rename)
        p.typeName(QStringLiteral("Acme Films"));
    // Gives the save a profile change as well. If the profile were stored before the client list
    // was checked, the snapshot would differ.
    p.sheet.form()->colorGrid()->swatches().at(3)->click();
    p.sheet.trigger();
    QTEST(p.sheet.failure(), "message");
    QVERIFY(p.sheet.isVisible());
    QCOMPARE(p.saved, 0);
    QCOMPARE(snapshot(env), before);
    // What was typed has to survive the refusal, so the user can correct it and save again.
    QCOMPARE(p.sheet.form()->nameDraft(), rename ? QStringLiteral("Acme Films") : QStringLiteral("Acme"));
}

void TestEditClientSheet::unchangedNameSavesProfileOnly()
{
    TestEnvironment env;
    writeClients(env);
    const QByteArray clients = env.readDataFile(kClients);
    Presented p(QStringLiteral("Acme"));
    p.sheet.form()->colorGrid()->resetButton()->click();
    p.sheet.form()->contactNameField()->selectAll();
    QTest::keyClick(p.sheet.form()->contactNameField(), Qt::Key_Backspace);
    p.sheet.trigger();
    QVERIFY(!p.sheet.isVisible());
    QCOMPARE(p.saved, 1);
    // With the name unchanged there is nothing to rename, so the client list must not be
    // rewritten, not even with equal content.
    QCOMPARE(env.readDataFile(kClients), clients);
    // Every field blank: an empty object, never a removed entry.
    QCOMPARE(QJsonDocument::fromJson(env.readDataFile(kProfiles)).object().value("Acme").toObject(),
             QJsonObject());
}

// Showing the sheet again must not load the stored profile over unsaved edits. The notes are read
// both from profile() and from the editor, so the two can't drift apart unnoticed.
void TestEditClientSheet::editsSurviveHideAndShow()
{
    TestEnvironment env;
    writeClients(env);
    Presented p(QStringLiteral("Acme"));
    p.typeName(QStringLiteral("Acme Films"));
    QTest::keyClicks(p.sheet.form()->notesEditor(), QStringLiteral("Net 30"));
    p.sheet.hide();
    p.sheet.show();
    QCOMPARE(p.sheet.form()->nameDraft(), QStringLiteral("Acme Films"));
    QCOMPARE(p.sheet.form()->profile().notes, std::optional<QString>("Net 30"));
    QCOMPARE(p.sheet.form()->notesEditor()->toPlainText(), QStringLiteral("Net 30"));
}

// A rename touches several files. Each row refuses the write of a different one, so whatever was
// already saved by then has to be put back.
void TestEditClientSheet::failedRenameChangesNothing_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("client list") << kClients;
    QTest::newRow("drafts") << kDrafts;
    QTest::newRow("profiles") << kProfiles;
    QTest::newRow("ledger") << kLedger;
}

void TestEditClientSheet::failedRenameChangesNothing()
{
    QFETCH(QString, failing);
    TestEnvironment env;
    writeClients(env);
    const QByteArray before = snapshot(env);
    Presented p(QStringLiteral("Acme"));
    p.typeName(QStringLiteral("Acme Films"));
    p.sheet.form()->colorGrid()->swatches().at(3)->click(); // Purple
    {
        WriteFault fault(failing);
        p.sheet.trigger();
    }
    // The message names the file that failed, which differs from row to row.
    QCOMPARE(p.sheet.failure(), "Couldn't save " + failing + ": the disk refused the write. Nothing was changed.");
    QVERIFY(p.sheet.isVisible());
    QCOMPARE(p.saved, 0);
    QCOMPARE(snapshot(env), before);
    // The sheet must still look for "Acme" next time; had it taken on the new name, the second
    // Save would search for a client that is not in the list.
    QCOMPARE(p.sheet.originalName(), QStringLiteral("Acme"));

    // The same Save again, once the disk takes it, does the whole rename.
    p.sheet.trigger();
    QVERIFY(!p.sheet.isVisible());
    QCOMPARE(p.saved, 1);
    const ClientProfiles profiles = ClientProfilesStore::loadAll();
    // A single key shows that the profile was moved and not copied.
    QCOMPARE(profiles.keys(), QStringList{"Acme Films"});
    QCOMPARE(profiles.value("Acme Films").color, std::optional<QString>("#BF5AF2"));
    QVERIFY(ClientsStore::loadAll().contains("Acme Films"));
}

// A broken profiles file looks like an empty one in the form, yet Save must refuse: a file built
// from that blank state would drop whatever the broken one still holds.
void TestEditClientSheet::unreadableProfilesAreNeverWrittenOver()
{
    TestEnvironment env;
    writeClients(env);
    env.writeDataFile(kProfiles, "{broken");
    Presented p(QStringLiteral("Acme"));
    QCOMPARE(p.ringed(), 0); // opens blank
    p.sheet.form()->colorGrid()->swatches().at(0)->click();
    p.sheet.trigger();
    QCOMPARE(p.sheet.failure(),
             QStringLiteral("Couldn't read v2_client_profiles.json. Nothing was changed."));
    QVERIFY(p.sheet.isVisible());
    QCOMPARE(p.saved, 0);
    QCOMPARE(env.readDataFile(kProfiles), QByteArray("{broken"));
}

// A new name and a new colour are both pending, so a stray write of either would change the
// snapshot.
void TestEditClientSheet::cancelWritesNothing()
{
    TestEnvironment env;
    writeClients(env);
    const QByteArray before = snapshot(env);
    Presented p(QStringLiteral("Acme"));
    p.typeName(QStringLiteral("Acme Films"));
    p.sheet.form()->colorGrid()->swatches().at(5)->click();
    QTest::keyClick(&p.sheet, Qt::Key_Escape);
    QVERIFY(!p.sheet.isVisible());
    QCOMPARE(p.saved, 0);
    QCOMPARE(snapshot(env), before);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the sheet there, light and dark.
void TestEditClientSheet::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    TestEnvironment env;
    env.writeDataFile(kClients, R"({"Northwind Studio":[],"Beta":[]})");
    env.writeDataFile(kProfiles, R"({"Northwind Studio":{"color":"#5E5CE6","contactName":"Maya Okafor",
        "contactEmail":"maya@northwind.studio","address":"221 Harbor Road\nPortland, OR 97205"}})");
    Screenshots::inBothAppearances([](const QString &scheme) {
        Presented p(QStringLiteral("Northwind Studio"));
        // The name differs from the stored one and is not taken, so the picture includes the
        // rename hint.
        p.typeName(QStringLiteral("Northwind Studios"));
        Screenshots::save(&p.sheet, QStringLiteral("edit-client"), scheme);
    });
}

QTEST_MAIN(TestEditClientSheet)
#include "tst_edit_client_sheet.moc"
