/*
 * Exercises creating a client, from the colour palette and its grid up to the finished sheet, and
 * checks what is reported, shown and stored. Presented opens a sheet with a list of names handed
 * to it and collects the names its callback reports. Tests fill the form, then trigger the action
 * or press Escape, and compare the files. The name list given to the sheet and the one on disk are
 * separate, and some tests make them differ on purpose. Tests that save or compare files need a
 * TestEnvironment in place before the sheet is built.
 */
#include "clients/ClientColorGrid.h"
#include "clients/ClientFormDriver.h"
#include "support/TestAppearance.h"
#include "clients/ClientProfileForm.h"
#include "clients/ColorSwatchButton.h"
#include "clients/NewClientSheet.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "kit/BorderlessButton.h"
#include "kit/SheetButton.h"
#include "style/AppAppearance.h"
#include "style/ClientColorPalette.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"
#include "support-ui/Screenshots.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
const QString kClients = QStringLiteral("clients.json");
const QString kProfiles = QStringLiteral("v2_client_profiles.json");

// A presented sheet and what it reported.
struct Presented
{
    // The names given here are all the sheet is told; they need not match clients.json. The
    // callback holds this object's address, so a Presented must not be copied or moved.
    explicit Presented(const QStringList &existing)
        : sheet(existing, [this](const QString &name) { created << name; })
    {
        sheet.open();
    }
    void typeName(const QString &text) { ClientFormDriver::typeName(sheet.form(), text); }
    int ringed() const { return ClientFormDriver::ringedSwatches(sheet.form()); }

    // Kept as a list so that a second report for one create would be seen. It is declared before
    // the sheet, whose callback appends to it, and so outlives it.
    QStringList created;
    NewClientSheet sheet;
};
} // namespace

class TestNewClientSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void palette();
    void swatchSelectionIsExact();
    void createsTrimmedNameWithoutProfile();
    void duplicateNames_data();
    void duplicateNames();
    void staleListShowsStoreAnswer();
    void profileHoldsOnlyWhatWasEntered();
    void cancelWritesNothing();
    void failedClientWriteKeepsSheet();
    void failedProfileWriteCreatesNothing();
    void screenshots();
};

// Pins the palette's size and some of its places. Other tests pick swatches by index, such as 3
// for #BF5AF2, so reordering the palette changes what they click.
void TestNewClientSheet::palette()
{
    const auto &swatches = ClientColorPalette::swatches();
    QCOMPARE(swatches.size(), 16);
    QCOMPARE(swatches.first().name, QStringLiteral("Amber"));
    QCOMPARE(swatches.last().name, QStringLiteral("Slate"));
    QCOMPARE(swatches.at(12).name, QStringLiteral("Magenta"));
    QCOMPARE(swatches.at(12).hex, QStringLiteral("#D946B5"));
    ClientColorGrid grid(false);
    QCOMPARE(grid.swatches().size(), 16);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(grid.swatches().at(i)->toolTip(), swatches.at(i).name);
    // Built with false, the grid has no reset button at all, so code using resetButton() has to
    // allow for null; built with true, the button exists and is hidden or shown.
    QVERIFY(!grid.resetButton());
}

void TestNewClientSheet::swatchSelectionIsExact()
{
    ClientColorGrid grid(true);
    grid.setColor(QStringLiteral("#30d158")); // Green in lower case: no ring, Reset offered
    for (ColorSwatchButton *s : grid.swatches())
        QVERIFY(!s->isSelected());
    // The grid is never shown here, so isVisible() would be false either way; isHidden() tells the
    // button's own state.
    QVERIFY(!grid.resetButton()->isHidden());

    QList<std::optional<QString>> chosen;
    // Connected after setColor(), so the list holds just what the clicks report.
    connect(&grid, &ClientColorGrid::colorChosen, this, [&](const std::optional<QString> &c) { chosen << c; });
    grid.swatches().at(2)->click();
    // A second click does not switch the colour off. It reports the same value again and the ring
    // stays; going back to no colour is left to Reset.
    grid.swatches().at(2)->click(); // the ringed one again: same value
    QCOMPARE(chosen, (QList<std::optional<QString>>{QStringLiteral("#30D158"), QStringLiteral("#30D158")}));
    QVERIFY(grid.swatches().at(2)->isSelected());
    grid.resetButton()->click();
    QCOMPARE(grid.color(), std::nullopt);
    QVERIFY(grid.resetButton()->isHidden());
}

void TestNewClientSheet::createsTrimmedNameWithoutProfile()
{
    TestEnvironment env;
    Presented p({});
    QVERIFY(!p.sheet.actionButton()->isEnabled());
    // The tab and line break show that trimming covers more than plain spaces.
    p.typeName(QStringLiteral("\t Acme \n"));
    QCOMPARE(p.sheet.title(), QStringLiteral("Acme"));
    QTest::keyClick(&p.sheet, Qt::Key_Return);
    // simplified() turns each run of blanks into one space, so the check does not depend on how
    // the saved file is indented.
    QCOMPARE(env.readDataFile(kClients).simplified(), QByteArray(R"({ "Acme": [ ] })"));
    QCOMPARE(p.created, QStringList{"Acme"});
    // No profile field was filled in, so creating the client must not create the profiles file
    // either.
    QVERIFY(!QFile::exists(env.dataFile(kProfiles)));
    QVERIFY(!p.sheet.isVisible());
}

void TestNewClientSheet::duplicateNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hint"); // empty: allowed
    QTest::newRow("surrounding spaces") << QStringList{"Acme"} << " Acme " << "\"Acme\" already exists as a client.";
    QTest::newRow("other case") << QStringList{"Acme"} << "acme" << "";
    // The stored name has é as one character, U+00E9; the typed one has e followed by the accent
    // U+0301. They count as the same name, and the hint quotes the form that was typed.
    QTest::newRow("decomposed accent") << QStringList{"Caf\u00e9"} << "Cafe\u0301"
                                       << "\"Cafe\u0301\" already exists as a client.";
}

void TestNewClientSheet::duplicateNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, typed);
    QFETCH(QString, hint);
    TestEnvironment env;
    // Every pass writes the whole file, so a data row can seed one existing client.
    for (const QString &name : existing)
        env.writeDataFile(kClients, QStringLiteral("{\"%1\": []}").arg(name).toUtf8());
    Presented p(existing);
    p.typeName(typed);
    QCOMPARE(p.sheet.form()->nameHintText().value_or(QString()), hint);
    QCOMPARE(p.sheet.actionButton()->isEnabled(), hint.isEmpty());
    // Called even when the button is disabled, so a duplicate has to be refused here as well. An
    // allowed name gives one report and two stored clients; a refused one gives none and leaves
    // one.
    p.sheet.trigger();
    QCOMPARE(p.created.size(), hint.isEmpty() ? 1 : 0);
    QCOMPARE(ClientsStore::loadAll().size(), hint.isEmpty() ? 2 : 1);
}

// The sheet knows of Acme alone while the file also has Beta, so the clash is found only at
// Create. Beta's "Spot" must survive, and the contact already typed must stay in the form.
void TestNewClientSheet::staleListShowsStoreAnswer()
{
    TestEnvironment env;
    env.writeDataFile(kClients, R"({"Acme": [], "Beta": ["Spot"]})");
    const QByteArray before = env.readDataFile(kClients);
    Presented p({"Acme"});
    p.typeName(QStringLiteral("Beta"));
    QTest::keyClicks(p.sheet.form()->contactNameField(), QStringLiteral("Ana"));
    p.sheet.trigger();
    QCOMPARE(p.sheet.failure(), QStringLiteral("Another client already uses that name."));
    QVERIFY(p.sheet.isVisible());
    QCOMPARE(p.sheet.form()->contactNameField()->text(), QStringLiteral("Ana"));
    QVERIFY(p.created.isEmpty());
    QCOMPARE(env.readDataFile(kClients), before);
}

void TestNewClientSheet::profileHoldsOnlyWhatWasEntered()
{
    TestEnvironment env;
    // Acme has an old profile but is no client yet. The new client must not inherit the old notes,
    // and Zed's entry must come through the save unchanged.
    env.writeDataFile(kProfiles, R"({"Acme": {"notes": "old entry"}, "Zed": {"color": "#000000"}})");
    Presented p({});
    p.typeName(QStringLiteral("Acme"));
    p.sheet.form()->colorGrid()->swatches().at(3)->click(); // Purple
    QTest::keyClicks(p.sheet.form()->contactEmailField(), QStringLiteral("a@b.c"));
    p.sheet.form()->contactEmailField()->clear();
    QTest::keyClicks(p.sheet.form()->contactEmailField(), QStringLiteral("x"));
    QTest::keyClick(p.sheet.form()->contactEmailField(), Qt::Key_Backspace); // typed, then emptied
    QTest::keyClicks(p.sheet.form()->businessTypeField(), QStringLiteral("  "));
    p.sheet.trigger();
    const ClientProfiles stored = ClientProfilesStore::loadAll();
    // The e-mail is left unset in the expected profile: a field typed and then emptied counts as
    // never entered, while two spaces in the business type count as entered.
    ClientProfile expected;
    expected.color = QStringLiteral("#BF5AF2");
    expected.businessType = QStringLiteral("  ");
    QCOMPARE(stored.value("Acme"), expected); // the old entry is replaced whole
    QCOMPARE(stored.value("Zed").color, std::optional<QString>("#000000"));
    QCOMPARE(p.created, QStringList{"Acme"});
}

void TestNewClientSheet::cancelWritesNothing()
{
    TestEnvironment env;
    env.writeDataFile(kClients, R"({"Acme": []})");
    env.writeDataFile(kProfiles, R"({"Acme": {}})");
    const QByteArray clients = env.readDataFile(kClients);
    const QByteArray profiles = env.readDataFile(kProfiles);
    Presented p({"Acme"});
    p.typeName(QStringLiteral("Beta"));
    p.sheet.form()->addressEditor()->setFocus();
    // Fills in a profile field besides the name, so that cancelling is checked against both files.
    QTest::keyClicks(p.sheet.form()->addressEditor(), QStringLiteral("1 Main St"));
    QTest::keyClick(&p.sheet, Qt::Key_Escape);
    QVERIFY(!p.sheet.isVisible());
    QCOMPARE(env.readDataFile(kClients), clients);
    QCOMPARE(env.readDataFile(kProfiles), profiles);
    QVERIFY(p.created.isEmpty());
}

void TestNewClientSheet::failedClientWriteKeepsSheet()
{
    TestEnvironment env;
    Presented p({});
    p.typeName(QStringLiteral("Acme"));
    {
        WriteFault fault(kClients);
        p.sheet.trigger();
    }
    QCOMPARE(p.sheet.failure(), QStringLiteral("Couldn't save clients.json: the disk refused the write. Nothing was changed."));
    QVERIFY(p.sheet.isVisible());
    QVERIFY(p.created.isEmpty());
    // The fault ended with the block, and the form still holds the name, so the same sheet can
    // finish the job without anything being typed again.
    p.sheet.trigger();
    QCOMPARE(p.created, QStringList{"Acme"});
    QVERIFY(!p.sheet.isVisible());
}

// The client and its profile are one action: a profile that can't be written leaves
// no client behind, and the same Create then makes both.
void TestNewClientSheet::failedProfileWriteCreatesNothing()
{
    TestEnvironment env;
    Presented p({});
    p.typeName(QStringLiteral("Acme"));
    p.sheet.form()->notesEditor()->setFocus();
    // Without an entry in some profile field no profile would be written, and the fault below
    // would have nothing to refuse.
    QTest::keyClicks(p.sheet.form()->notesEditor(), QStringLiteral("Pays late"));
    {
        WriteFault fault(kProfiles);
        p.sheet.trigger();
    }
    QCOMPARE(p.sheet.failure(),
             QStringLiteral("Couldn't save v2_client_profiles.json: the disk refused the write. Nothing was changed."));
    QVERIFY(p.created.isEmpty());
    // Checked in the store and not just through the callback, since a client saved before the
    // profile failed would remain there unreported.
    QVERIFY(!ClientsStore::loadAll().contains("Acme"));
    QVERIFY(p.sheet.isVisible());
    p.sheet.trigger();
    QVERIFY(!p.sheet.isVisible());
    QCOMPARE(p.created, QStringList{"Acme"});
    QVERIFY(ClientsStore::loadAll().contains("Acme"));
    QCOMPARE(ClientProfilesStore::loadAll().value("Acme").notes, std::optional<QString>("Pays late"));

    // An unusable profiles file is never written over, and no client is made without it.
    env.writeDataFile(kProfiles, "{broken");
    const QByteArray clients = env.readDataFile(kClients);
    Presented again({"Acme"});
    again.typeName(QStringLiteral("Beta"));
    // Choosing a colour makes a profile part of this create, so the broken file can't be passed
    // by.
    again.sheet.form()->colorGrid()->swatches().at(0)->click();
    again.sheet.trigger();
    QCOMPARE(again.sheet.failure(), QStringLiteral("Couldn't read v2_client_profiles.json. Nothing was changed."));
    QCOMPARE(env.readDataFile(kProfiles), QByteArray("{broken"));
    QCOMPARE(env.readDataFile(kClients), clients);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the sheet there, light and dark.
void TestNewClientSheet::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    TestEnvironment env;
    Screenshots::inBothAppearances([](const QString &scheme) {
        Presented p({"Acme Films", "Northwind Studio"});
        // This name is in the list handed to the sheet, so the picture shows the duplicate hint.
        p.typeName(QStringLiteral("Northwind Studio"));
        p.sheet.form()->colorGrid()->swatches().at(8)->click();
        QTest::keyClicks(p.sheet.form()->contactNameField(), QStringLiteral("Maya Okafor"));
        p.sheet.form()->addressEditor()->setPlainText(QStringLiteral("221 Harbor Road\nPortland, OR 97205"));
        QTest::qWait(30);
        Screenshots::save(&p.sheet, QStringLiteral("new-client"), scheme);
    });
}

QTEST_MAIN(TestNewClientSheet)
#include "tst_new_client_sheet.moc"
