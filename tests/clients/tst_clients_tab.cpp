/*
 * Runs the clients tab against JSON files in a real data folder and checks its rows, the sheets
 * and alerts it opens, and what is left on disk. A test usually writes the files first, then
 * builds a DataChangeBus and a tab on it, shows the tab, works its buttons, and reads back rows,
 * messages and file bytes. The sheet or alert in use is taken from tab.sheets()->current() and
 * cast to the type expected. One data folder serves the whole run and is emptied before every
 * test, so no test may count on files from an earlier one.
 */
#include "clients/ClientProfileForm.h"
#include "clients/ClientRowWidget.h"
#include "clients/EditClientSheet.h"
#include "clients/NewClientSheet.h"
#include "clients/SettingsClientsTab.h"
#include "data/DataChangeBus.h"
#include "kit/BorderlessButton.h"
#include "kit/BrandAlert.h"
#include "kit/OneLineLabel.h"
#include "kit/SheetButton.h"
#include "kit/SheetPresenter.h"
#include "style/AppAppearance.h"
#include "support-ui/AccessibleEvents.h"
#include "support-ui/Screenshots.h"
#include "support/TestAppearance.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString kClients = QStringLiteral("clients.json");
const QString kDrafts = QStringLiteral("v2_client_drafts.json");
const QString kProfiles = QStringLiteral("v2_client_profiles.json");
const QString kLedger = QStringLiteral("invoices.json");

// Keeps the order of the tab's rows, so comparing the result checks the sorting as well as the
// names.
QStringList rowNames(const SettingsClientsTab &tab)
{
    QStringList names;
    for (ClientRowWidget *row : tab.rows())
        names << row->row().name;
    return names;
}

// Matches the name exactly and gives null when no row has it. Callers use the result without a
// check, so ask only for a client the list shows at that moment.
ClientRowWidget *rowNamed(const SettingsClientsTab &tab, const QString &name)
{
    for (ClientRowWidget *row : tab.rows()) {
        if (row->row().name == name)
            return row;
    }
    return nullptr;
}

// Finds a button by its whole visible label, so rewording a label in the alert means changing the
// tests that look for it.
QPushButton *button(BrandAlert *alert, const QString &text)
{
    for (QPushButton *b : alert->buttons()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}
} // namespace

// Qt Test calls initTestCase() once, then init() before each test function and again before each
// data row. A slot ending in _data fills the table for the slot of the same name and is not a test
// itself.
class TestClientsTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void emptyFolder();
    void sheetsGetTheOtherNames();
    void renamedClientKeepsTheFocusUnderItsNewName();
    void deleteAlert();
    void failedDeleteKeepsRow();
    void unreadableListIsSaid_data();
    void unreadableListIsSaid();
    void followsChangesOnlyWhileShown();
    void rowNameOnOneLine_data();
    void rowNameOnOneLine();
    void screenshots();

private:
    std::unique_ptr<TestEnvironment> m_env; // one data folder: the process's watch stays on it
};

void TestClientsTab::initTestCase()
{
    m_env = std::make_unique<TestEnvironment>();
}

void TestClientsTab::init()
{
    // Removing the whole tree also clears a clients.json that was made as a folder, should
    // unreadableListIsSaid() stop before its own cleanup. The data folder is then made again so
    // that files can be written into it.
    QDir(m_env->dataDir()).removeRecursively();
    QDir().mkpath(m_env->dataDir());
}

// A missing clients.json must not stop the first client from being made: the sheet opened from the
// empty state creates it.
void TestClientsTab::emptyFolder()
{
    DataChangeBus changes;
    SettingsClientsTab tab(changes);
    tab.show();
    QVERIFY(tab.showsEmptyState());
    tab.newClientButton()->click();
    // The cast gives null for any other kind of sheet, so the check below proves both that
    // something is presented and that it is the right sheet.
    auto *sheet = qobject_cast<NewClientSheet *>(tab.sheets()->current());
    QVERIFY(sheet);
    QTest::keyClicks(sheet->form()->nameField(), QStringLiteral("Acme"));
    sheet->trigger();
    QCOMPARE(rowNames(tab), QStringList{"Acme"}); // the sheet's callback refreshed the list
    QVERIFY(!tab.showsEmptyState());
}

// The edit sheet is given every name but the client's own, otherwise keeping the name would count
// as a duplicate. The new-client sheet is given all of them.
void TestClientsTab::sheetsGetTheOtherNames()
{
    // Beta is written first so that the expected order, Acme then Beta, can't come from the file's
    // own order.
    m_env->writeDataFile(kClients, R"({"Beta":[],"Acme":[]})");
    m_env->writeDataFile(kProfiles, R"({"Acme":{"color":"#30D158"}})");
    DataChangeBus changes;
    SettingsClientsTab tab(changes);
    tab.show();
    QCOMPARE(rowNames(tab), QStringList({"Acme", "Beta"}));

    rowNamed(tab, "Acme")->editButton()->click();
    auto *edit = qobject_cast<EditClientSheet *>(tab.sheets()->current());
    QVERIFY(edit);
    QCOMPARE(edit->otherClientNames(), QStringList{"Beta"});
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!tab.sheets()->isPresenting());

    tab.newClientButton()->click();
    auto *create = qobject_cast<NewClientSheet *>(tab.sheets()->current());
    QVERIFY(create);
    QCOMPARE(create->existingClientNames(), QStringList({"Acme", "Beta"}));
    QTest::keyClick(create, Qt::Key_Escape);
}

// A rename moves the client in the list: the keyboard follows it there, and a
// reader is told the focus with the name the client now has.
void TestClientsTab::renamedClientKeepsTheFocusUnderItsNewName()
{
    m_env->writeDataFile(kClients, R"({"Beta":[],"Acme":[]})");
    DataChangeBus changes;
    SettingsClientsTab tab(changes);
    tab.show();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus checks below need the tab's window active first.
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    // The focus has to be on the button before the sheet opens, as it is for a keyboard user, so
    // that there is a focus to give back afterwards.
    rowNamed(tab, "Acme")->editButton()->setFocus(Qt::TabFocusReason);
    AccessibleEvents events;

    QTest::keyClick(rowNamed(tab, "Acme")->editButton(), Qt::Key_Space);
    auto *edit = qobject_cast<EditClientSheet *>(tab.sheets()->current());
    QVERIFY(edit);
    QLineEdit *name = edit->form()->nameField();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Zenith"));
    edit->trigger();
    QTRY_VERIFY(!tab.sheets()->isPresenting());
    QCOMPARE(rowNames(tab), QStringList({"Beta", "Zenith"}));
    // Acme was the first row; after the rename Beta is first and Zenith second. Focus that stayed
    // with the position would land on Beta's button, so the button is looked up by the new name.
    QTRY_COMPARE(QApplication::focusWidget(), rowNamed(tab, "Zenith")->editButton());
    // Lets events still queued by the focus change be delivered before the recorded ones are read.
    QCoreApplication::processEvents();
    // The sheet's own fields take focus too, so the last event is the one that counts. "Edit Acme"
    // there would mean the focus was announced before the row had its new name.
    const QList<AccessibleEvents::Event> focus = events.of(QAccessible::Focus);
    QVERIFY(!focus.isEmpty());
    QCOMPARE(focus.last().name, QStringLiteral("Edit Zenith"));
}

// Goes through the alert twice: Escape must leave the file and the rows as they were, and Delete
// must drop the row yet keep the client's invoices.
void TestClientsTab::deleteAlert()
{
    m_env->writeDataFile(kClients, R"({"Acme":["Promo"],"Beta":[]})");
    m_env->writeDataFile(kLedger, R"([{"id":"1","client_name":"Acme"}])");
    DataChangeBus changes;
    SettingsClientsTab tab(changes);
    tab.show();

    // A screen reader hears which row the row's buttons act on.
    QCOMPARE(rowNamed(tab, "Acme")->deleteButton()->accessibleName(), QStringLiteral("Delete client Acme"));
    QCOMPARE(rowNamed(tab, "Acme")->editButton()->accessibleName(), QStringLiteral("Edit Acme"));
    rowNamed(tab, "Acme")->deleteButton()->click();
    auto *alert = qobject_cast<BrandAlert *>(tab.sheets()->current());
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("Delete this client?"));
    QCOMPARE(alert->message(),
             QStringLiteral("\u201C" "Acme\u201D will be removed, along with its color and contact details. Existing "
                            "invoices and projects are kept; any sessions drafted to it return to Unassigned."));
    QCOMPARE(alert->role(button(alert, "Delete")), BrandAlert::Role::Destructive);
    // Raw bytes are kept rather than parsed JSON, so a dismissed alert that rewrote the file in
    // another layout would be noticed too.
    const QByteArray clients = m_env->readDataFile(kClients);
    QTest::keyClick(alert, Qt::Key_Escape);
    QTRY_VERIFY(!tab.sheets()->isPresenting());
    QCOMPARE(m_env->readDataFile(kClients), clients);
    QCOMPARE(rowNames(tab), QStringList({"Acme", "Beta"}));

    rowNamed(tab, "Acme")->deleteButton()->click();
    alert = qobject_cast<BrandAlert *>(tab.sheets()->current());
    button(alert, "Delete")->click();
    QCOMPARE(rowNames(tab), QStringList{"Beta"}); // at once, not on the watch's echo
    QCOMPARE(tab.errorText(), QString());
    // The text searched for has no space after the colon, just as the ledger was written above, so
    // it would also miss if the delete had saved the ledger in a spaced layout.
    QVERIFY(m_env->readDataFile(kLedger).contains("\"client_name\":\"Acme\""));
}

// The client is still in the stored list after a refused write, so its row has to stay and the tab
// has to say which file failed.
void TestClientsTab::failedDeleteKeepsRow()
{
    m_env->writeDataFile(kClients, R"({"Acme":[]})");
    m_env->writeDataFile(kDrafts, R"({"Acme":["cut 1"]})");
    DataChangeBus changes;
    SettingsClientsTab tab(changes);
    tab.show();
    rowNamed(tab, "Acme")->deleteButton()->click();
    auto *alert = qobject_cast<BrandAlert *>(tab.sheets()->current());
    {
        // The inner block ends the fault's life right after the click, so the checks below run
        // without it.
        WriteFault fault(kClients);
        button(alert, "Delete")->click();
    }
    QCOMPARE(tab.errorText(), QStringLiteral("Couldn't save clients.json: the disk refused the write. Nothing was changed."));
    QCOMPARE(rowNames(tab), QStringList{"Acme"});
}

void TestClientsTab::unreadableListIsSaid_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("notice");
    QTest::newRow("not an object") << QByteArray(R"(["Acme"])")
                                   << u"clients.json can't be read: it holds a list where an object belongs."_s;
    // This is valid JSON with an object at the top, but one client's value is a number. A single
    // wrong entry makes the whole list unreadable instead of being skipped, since a later save
    // would lose it.
    QTest::newRow("entry not a list") << QByteArray(R"({"Acme":3})")
                                      << u"clients.json can't be read: a client's entry is not a list of project "
                                         "titles."_s;
    // Empty bytes tell unreadableListIsSaid() to make a folder named clients.json instead of
    // writing a file.
    QTest::newRow("folder") << QByteArray() << u"clients.json can't be read: it is a folder, not a file."_s;
}

// The empty state stays underneath, the notice says why, and every action that would
// write the list is refused with a message that trying again cannot change.
void TestClientsTab::unreadableListIsSaid()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, notice);
    if (bytes.isEmpty())
        QVERIFY(QDir().mkpath(m_env->dataFile(kClients)));
    else
        m_env->writeDataFile(kClients, bytes);
    DataChangeBus changes;
    SettingsClientsTab tab(changes);
    tab.show();
    QVERIFY(tab.showsEmptyState());
    QCOMPARE(tab.noticeText(), notice);

    tab.newClientButton()->click();
    auto *sheet = qobject_cast<NewClientSheet *>(tab.sheets()->current());
    QVERIFY(sheet);
    QTest::keyClicks(sheet->form()->nameField(), u"Beta"_s);
    sheet->trigger();
    // "Beta" is a usable new name, so the refusal comes from reading the list and not from the
    // name check.
    QCOMPARE(sheet->failure(), u"Couldn't read clients.json. Nothing was changed."_s);
    QTest::keyClick(sheet, Qt::Key_Escape);
    // In the folder case there are no bytes to compare.
    if (!bytes.isEmpty())
        QCOMPARE(m_env->readDataFile(kClients), bytes);
    // A refused create must not leave a profile behind for a client that was never added.
    QVERIFY(!QFileInfo::exists(m_env->dataFile(kProfiles)));

    // Fixed on disk: the notice goes with the next refresh.
    QDir(m_env->dataFile(kClients)).removeRecursively();
    // The line above removes the folder case and this one the plain file; whichever does not apply
    // does nothing, so one cleanup serves every row.
    QFile::remove(m_env->dataFile(kClients));
    m_env->writeDataFile(kClients, R"({"Acme":[]})");
    // Asked for directly, so the result does not depend on when the folder watch reports the
    // change.
    tab.data().refresh();
    QCOMPARE(tab.noticeText(), QString());
    QCOMPARE(rowNames(tab), QStringList{"Acme"});
}

void TestClientsTab::followsChangesOnlyWhileShown()
{
    m_env->writeDataFile(kClients, R"({"Acme":[]})");
    DataChangeBus changes;
    SettingsClientsTab tab(changes);
    tab.show();
    m_env->writeDataFile(kProfiles, R"({"Acme":{"contactName":"Ana"}})");
    // Nothing here calls refresh(): the change has to arrive through the tab's own watching. The
    // row is fetched anew on each try, so the check still holds if the rows are rebuilt meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(tab.rows().first()->row().contact, std::optional<QString>("Ana"), 3000);

    tab.hide();
    m_env->writeDataFile(kClients, R"({"Acme":[],"Beta":[]})");
    // Gives an unwanted refresh time to happen; without the wait the next check would pass before
    // a change could have been noticed.
    QTest::qWait(1500);
    QCOMPARE(rowNames(tab), QStringList{"Acme"});
    tab.show();
    // Checked with no wait: showing the tab again has to catch up with Beta at once.
    QCOMPARE(rowNames(tab), QStringList({"Acme", "Beta"}));
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the tab there at the Settings window's
// size, light and dark.
void TestClientsTab::rowNameOnOneLine_data()
{
    // Every name has one break character between the same two words, so all of them should be
    // shown as "Acme West".
    QTest::addColumn<QString>("name");
    QTest::newRow("line separator") << u"Acme\u2028West"_s;
    QTest::newRow("next line") << u"Acme\u0085West"_s;
    QTest::newRow("line feed") << u"Acme\nWest"_s;
}

// A client name from a hand-edited file keeps its row one line high, breaks shown as spaces.
void TestClientsTab::rowNameOnOneLine()
{
    QFETCH(QString, name);
    // The reference row has an ordinary space in the name. Heights are compared with it because a
    // fixed pixel number would depend on the font.
    ClientRowWidget plain({u"Acme West"_s, {}, {}, u"Jo"_s});
    ClientRowWidget odd({name, {}, {}, u"Jo"_s});
    for (ClientRowWidget *row : {&plain, &odd}) {
        row->resize(600, row->sizeHint().height());
        row->show();
    }
    QCOMPARE(odd.nameLabel()->shownText(), u"Acme West"_s);
    // Only the shown text is changed; text() still gives the stored name with its break.
    QCOMPARE(odd.nameLabel()->text(), name);
    QCOMPARE(odd.sizeHint().height(), plain.sizeHint().height());
    QCOMPARE(odd.nameLabel()->height(), plain.nameLabel()->height());
}

void TestClientsTab::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    m_env->writeDataFile(kClients, R"({"Acme Films":[],"Northwind Studio":[],"Blue Harbor Weddings":[],
        "Lumen & Co.":[],"Kestrel Records":[],"Oakridge Brewing":[],"Parallax Post":[],"Sundial Media":[],
        "A client with a rather long name that will not fit":[],"Tidewater Tourism":[],"Vela Fitness":[],
        "Wren & Hollow":[]})");
    // Some clients have no profile or no contact, one colour is a word instead of a hex value, and
    // one contact is very long, so a single picture covers these kinds of row.
    m_env->writeDataFile(kProfiles, R"({"Acme Films":{"color":"#D9A03C","contactName":"Ana Ruiz"},
        "Northwind Studio":{"color":"#5E5CE6","contactName":"Maya Okafor"},
        "Blue Harbor Weddings":{"color":"#0A84FF"},"Lumen & Co.":{"color":"teal","contactName":"Jonas Berg"},
        "Kestrel Records":{"color":"#FF375F","contactName":"Priya Natarajan, Head of Marketing and Partnerships"},
        "Sundial Media":{"color":"#FFD60A"},"Vela Fitness":{"color":"#66D4CF","contactName":"Sam Lee"}})");
    Screenshots::inBothAppearances([](const QString &scheme) {
        DataChangeBus changes;
        SettingsClientsTab tab(changes);
        // Gives a tab of 560 by 468.
        tab.resize(560, 520 - 52); // less the window's row of tabs
        tab.show();
        QTest::qWait(80);
        Screenshots::save(&tab, QStringLiteral("clients-tab"), scheme);
    });
}

// The test class is declared in this .cpp, so the moc file has to be included here; without it the
// class has no meta-object and the program does not link.
QTEST_MAIN(TestClientsTab)
#include "tst_clients_tab.moc"
