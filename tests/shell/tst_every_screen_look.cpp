/*
 * Shows the main window's tabs, the sheets and the settings pages on a temporary data folder and
 * audits how each is laid out. The three tests share one path: fill() prepares the folder and
 * preferences, the window is shown, and for light and dark in turn the appearance is forced,
 * settle() waits, audit() looks for faults and picture() may save an image. The folder has to be
 * filled before the windows are built. The forced appearance sits in the process-wide AppContext,
 * so each test lifts it at its end.
 */
#include "kit/AppTab.h"
#include "kit/BrandStyle.h"
#include "kit/NameComboBox.h"
#include "kit/SettingsTab.h"
#include "projects/ProjectEditSheet.h"
#include "clients/EditClientSheet.h"
#include "clients/NewClientSheet.h"
#include "shell/AboutDialog.h"
#include "shell/AppContext.h"
#include "shell/ContentView.h"
#include "shell/FeedUpdater.h"
#include "shell/MainWindow.h"
#include "shell/SettingsPages.h"
#include "shell/SettingsWindow.h"
#include "shell/ShellBoardSheets.h"
#include "support/InPlaceLogs.h"
#include "platform/UserDefaults.h"
#include "style/AppAppearance.h"
#include "support-ui/LookAudit.h"
#include "support-ui/Screenshots.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeUserServices.h"
#include "support/RealisticDataFolder.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

// Every screen and sheet as the program draws it, with the program's style, at the
// main window's first size and at its minimum, on a working data folder and on an
// empty one: no wrapped text is cut short and no scroll bar has arrow buttons.
class TestEveryScreenLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before the first test, so that the widgets are created and measured in the program's
    // own style.
    void initTestCase() { BrandStyle::install(); }
    void tabs_data();
    void tabs();
    void sheets_data();
    void sheets();
    void settingsWindow();

private:
    static void audit(const QWidget *window, const QString &where, bool sheet = false);
    static void fill(const TestEnvironment &env, bool withData);
    // Gives the layout and repainting that follow a change of tab or appearance time to finish;
    // measuring at once could catch the old state.
    static void settle() { QTest::qWait(150); }
    // With HOURLOOM_SCREENSHOTS set, keeps what was checked for a look by eye.
    static void picture(QWidget *window, const QString &name, bool dark)
    {
        if (!Screenshots::folder().isEmpty())
            Screenshots::save(window, name, dark ? u"dark"_s : u"light"_s);
    }
};

// Gathers the faults of one window, puts the place in front of each and fails with the whole list.
// QFAIL returns from this function alone, so the caller's loop goes on and one run can report
// several screens.
void TestEveryScreenLook::audit(const QWidget *window, const QString &where, bool sheet)
{
    QStringList faults = LookAudit::cutLabels(window) + LookAudit::steppedScrollBars(window);
    // Stray children are looked for in sheets alone; the main and settings windows are audited
    // without that check.
    if (sheet)
        faults += LookAudit::strayChildren(window);
    for (QString &fault : faults)
        fault.prepend(where + u": "_s);
    if (!faults.isEmpty())
        QFAIL(qPrintable(faults.join(u'\n')));
}

void TestEveryScreenLook::fill(const TestEnvironment &env, bool withData)
{
    auto defaults = UserDefaults::open();
    // Marks the welcome and the migration question as dealt with before a window is built, so that
    // neither comes up over the screens under audit.
    defaults->setValue(u"v2_welcome_seen"_s, true);
    defaults->setValue(u"v2_migration_decided"_s, true);
    if (withData)
        QVERIFY(RealisticDataFolder::write(env, QDate(2026, 12, 16)));
}

void TestEveryScreenLook::tabs_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("withData");
    // Two window sizes crossed with a filled and an empty folder make the four rows.
    const QSize first(MainWindow::kDefaultWidth, MainWindow::kDefaultHeight);
    const QSize least(MainWindow::kMinimumWidth, 661);
    QTest::newRow("first size, data") << first << true;
    QTest::newRow("least size, data") << least << true;
    QTest::newRow("first size, empty") << first << false;
    QTest::newRow("least size, empty") << least << false;
}

void TestEveryScreenLook::tabs()
{
    QFETCH(QSize, size);
    QFETCH(bool, withData);
    TestEnvironment env;
    fill(env, withData);
    FeedUpdater updater{QUrl()};
    // Kept as a pointer besides being handed to the window, because the loop below switches tabs
    // through it.
    auto *content = new ContentView(AppContext::process());
    MainWindow window(updater, content);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (AppTab tab : AppTabInfo::allCases) {
        content->setSelected(tab);
        // Both appearances are checked on a tab before moving to the next. The order inside
        // matters: force the appearance, settle, then measure.
        for (const bool dark : {false, true}) {
            AppContext::process().appearance.setForced(dark ? Appearance::dark : Appearance::light);
            settle();
            audit(&window, AppTabInfo::rawValue(tab));
            // The name carries tab, size and kind of data, so that the four rows do not overwrite
            // each other's pictures.
            picture(&window, u"%1-%2x%3-%4"_s.arg(AppTabInfo::rawValue(tab)).arg(size.width()).arg(size.height())
                                 .arg(withData ? u"data"_s : u"empty"_s), dark);
        }
    }
    // Drops the forced appearance. The context outlives this test, and the next one would
    // otherwise start out dark.
    AppContext::process().appearance.setForced(std::nullopt);
}

void TestEveryScreenLook::sheets_data()
{
    QTest::addColumn<QString>("sheet");
    // The names are the keys openSheet() compares with. A name it has no branch for opens the
    // About dialog, so a new sheet needs both a row here and a branch there.
    for (const char *name : {"add session", "split session", "merge session", "session inspect", "new project",
                             "edit project", "new client", "edit client", "invoice wizard", "project inspector",
                             "about"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

namespace {
// A hundred characters each, as users name things: a legal name, a brief, a file.
const QString kLongClient =
    u"Harbor & Northwind Consolidated Film, Television, Radio and Interactive Media Productions GmbH Essen"_s;
const QString kLongProject =
    u"Northwind Coffee autumn campaign \u2013 brand film, cut-downs, social edits, captions and a longer title."_s;
const QString kLongSession =
    u"Atlas S02E04 interview selects \u2013 Dr. Marguerite Okonkwo-Villanueva, long version, uncut, graded, v3."_s;

// The long client joins the realistic ones, so every list of clients offers it.
void addLongClient(const TestEnvironment &env)
{
    // Reads the file back and adds to it, so the clients already there are kept. It has to run
    // after fill(), which writes the realistic ones.
    QJsonObject clients = QJsonDocument::fromJson(env.readDataFile(u"clients.json"_s)).object();
    clients.insert(kLongClient, QJsonArray{kLongProject});
    env.writeDataFile(u"clients.json"_s, QJsonDocument(clients).toJson());
}

// Makes the named sheet over the board, with the long names wherever it takes a name. Some sheets
// may come back not yet shown, such as the two client sheets that are merely constructed here;
// sheets() opens those itself.
QDialog *openSheet(const QString &sheet, ShellBoardSheets &sheets, QWidget *board)
{
    PlannedProject project = PlannedProject::makeNew();
    project.name = kLongProject;
    project.clientName = kLongClient;
    // Callbacks that accept whatever they are given and store nothing: the sheets are looked at,
    // not used.
    const auto saved = [](const PlannedProject &) { return true; };
    const auto deleted = [](const QString &) { return true; };
    if (sheet == u"add session")
        return sheets.openCreateSession(board, {u"Manual"_s, u"Blender"_s, kLongProject}, [] {});
    if (sheet == u"split session")
        return sheets.openSplitSession(board, kLongSession, 3600, 2, {}, [] {});
    if (sheet == u"merge session")
        return sheets.openMergeSession(board, kLongSession, 5400, {{kLongProject, 600}, {u"Promo"_s, 300}}, [] {});
    if (sheet == u"session inspect")
        return sheets.openSessionInspect(board, kLongSession);
    if (sheet == u"new project")
        return sheets.openProjectEdit(board, PlannedProject::makeNew(), true, saved, deleted);
    if (sheet == u"edit project")
        return sheets.openProjectEdit(board, project, false, saved, deleted);
    if (sheet == u"new client")
        return new NewClientSheet({kLongClient}, [](const QString &) {}, board);
    if (sheet == u"edit client")
        return new EditClientSheet(kLongClient, {u"Acme"_s}, [](const QString &) {}, board);
    if (sheet == u"invoice wizard")
        return sheets.openInvoiceWizard(board, {kLongClient, {}, 7200, kLongProject, {kLongSession}, false},
                                        [](const QString &) {});
    // The tracked total equals the one session listed, 5400 seconds or 1 h 30 min, so the
    // inspector's figures agree with each other.
    if (sheet == u"project inspector") {
        ProjectInspectorInputs inputs;
        inputs.project = project;
        inputs.sessions = {{kLongSession, 5400, u"2026-12-10"_s, u"Adobe Premiere Pro"_s, 3}};
        inputs.trackedSeconds = 5400;
        return sheets.openProjectInspector(board, inputs, {});
    }
    // Reached when no name above matched, which for the rows of sheets_data() means "about".
    auto *about = new AboutDialog(u"2.0.0"_s, board);
    // The dialog is made on the heap, and this attribute has it deleted when it is closed.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
    return about;
}
} // namespace

// Audits one sheet per row, over a board as narrow as the main window may get, with the long
// client added to the data so that lists have to cope with it.
void TestEveryScreenLook::sheets()
{
    QFETCH(QString, sheet);
    TestEnvironment env;
    fill(env, true);
    addLongClient(env);
    QWidget board;
    board.resize(MainWindow::kMinimumWidth, 661);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    InPlaceLogs logs;
    ShellBoardSheets sheets(logs);
    QDialog *dialog = openSheet(sheet, sheets, &board);
    QVERIFY(dialog);
    // Opens the sheets that openSheet() only constructed. They get the delete-on-close attribute
    // here, while those already visible are left as their opener set them up.
    if (!dialog->isVisible()) {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    }
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The long client is on offer wherever clients are listed.
    if (auto *project = qobject_cast<ProjectEditSheet *>(dialog))
        QVERIFY(project->clientBox()->findText(kLongClient) >= 0);
    for (const bool dark : {false, true}) {
        AppContext::process().appearance.setForced(dark ? Appearance::dark : Appearance::light);
        settle();
        audit(dialog, sheet, true);
        // replace() changes the string in place, so it works on a copy: the second round still
        // needs the unchanged name for audit(). "edit project" is saved as "sheet-edit-project".
        picture(dialog, u"sheet-"_s + QString(sheet).replace(u' ', u'-'), dark);
    }
    AppContext::process().appearance.setForced(std::nullopt);
    // Closes the sheet while the board, the logs and the sheet opener still exist, as they are
    // destroyed when this function ends.
    dialog->reject();
}

void TestEveryScreenLook::settingsWindow()
{
    TestEnvironment env;
    fill(env, true);
    // Neither fake is passed to anything; they take effect by being alive. Declared before the
    // window, they are in place when its pages are made and are destroyed after it.
    FakeUserServices services;
    FakeNotificationCenter notifications;
    SettingsWindow window([](bool) {}, AppContext::process().settingsNavigator,
                          SettingsPages::factory(AppContext::process()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (SettingsTab tab : SettingsTabInfo::allCases) {
        // The window was given this same navigator, so setting the selection here turns its page
        // without a click.
        AppContext::process().settingsNavigator.setSelection(tab);
        for (const bool dark : {false, true}) {
            AppContext::process().appearance.setForced(dark ? Appearance::dark : Appearance::light);
            settle();
            audit(&window, SettingsTabInfo::title(tab));
            picture(&window, u"settings-"_s + SettingsTabInfo::title(tab), dark);
        }
    }
    // Lifts the forced appearance again, as the context is shared by the whole process.
    AppContext::process().appearance.setForced(std::nullopt);
}

QTEST_MAIN(TestEveryScreenLook)
#include "tst_every_screen_look.moc"
