/*
 * Opens the session, project and client sheets through ShellBoardSheets and works them by their
 * own buttons and fields. The open calls return while the sheet is still on screen, so a test
 * holds the sheet, acts on it and then looks at what reached the callbacks or the data files. The
 * test stands in for the board with canned callbacks, except in the unreadable-file test, where a
 * real ProjectsView does the saving. TestEnvironment comes first in each test, ahead of anything
 * that may read or write data.
 */
#include "clients/ClientProfileForm.h"
#include "clients/NewClientSheet.h"
#include "data/ClientsStore.h"
#include "data/DataChangeBus.h"
#include "kit/NameComboBox.h"
#include "kit/ProjectInspectBus.h"
#include "models/ProjectsBoard.h"
#include "projects/ProjectsView.h"
#include "kit/BorderlessButton.h"
#include "kit/SheetButton.h"
#include "projects/ProjectEditSheet.h"
#include "sessions/CreateSessionSheet.h"
#include "sessions/MergeSessionSheet.h"
#include "sessions/MergeTargetList.h"
#include "sessions/SessionInspectSheet.h"
#include "sessions/SplitSessionSheet.h"
#include "models/SessionLogService.h"
#include "shell/ShellBoardSheets.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

// The program's board opens the session and project sheets over the board, and hands
// their outcomes back through the board's callbacks.
class TestShellBoardSheets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensEverySessionSheet();
    void editSheetReportsTheBoardsOutcome();
    void plusCreatesAClientAndSelectsIt();
    void unreadableProjectsFileIsNamed_data();
    void unreadableProjectsFileIsNamed();
};

void TestShellBoardSheets::opensEverySessionSheet()
{
    TestEnvironment env;
    QWidget board;
    board.show();
    SessionLogService logs(nullptr, SessionLogService::Mode::inPlace);
    ShellBoardSheets sheets(logs);
    // All four are open at once over the same board. The callbacks are empty because only the kind
    // of sheet and its life are looked at here.
    const QList<QDialog *> opened{
        sheets.openCreateSession(&board, {u"Blender"_s}, [] {}),
        sheets.openSplitSession(&board, u"Reel"_s, 3600, 2, {}, [] {}),
        sheets.openMergeSession(&board, u"Reel"_s, 5400, {{u"Promo"_s, 600}}, [] {}),
        sheets.openSessionInspect(&board, u"Reel"_s),
    };
    QVERIFY(qobject_cast<CreateSessionSheet *>(opened.at(0)));
    QVERIFY(qobject_cast<SplitSessionSheet *>(opened.at(1)));
    // One row, because a single target, Promo with 600, was handed in.
    QCOMPARE(qobject_cast<MergeSessionSheet *>(opened.at(2))->targets()->rows().size(), 1);
    QVERIFY(qobject_cast<SessionInspectSheet *>(opened.at(3)));
    for (QDialog *sheet : opened) {
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->parentWidget(), &board);
        // The list keeps a plain pointer that goes stale once the sheet is deleted; the QPointer
        // turns null instead and can be asked. Deletion may come after reject() returns, hence the
        // wait.
        QPointer<QDialog> guard(sheet);
        sheet->reject();
        QTRY_VERIFY(guard.isNull()); // closed sheets go
    }
}

void TestShellBoardSheets::editSheetReportsTheBoardsOutcome()
{
    TestEnvironment env;
    QWidget board;
    board.show();
    SessionLogService logs(nullptr, SessionLogService::Mode::inPlace);
    ShellBoardSheets sheets(logs);
    // Both are captured by reference, so the test can change the board's answer between two clicks
    // on the same sheet and count how often it was asked.
    bool accept = false;
    int saves = 0;
    PlannedProject project = PlannedProject::makeNew();
    project.name = u"Brand film"_s;
    auto *sheet = qobject_cast<ProjectEditSheet *>(sheets.openProjectEdit(
        &board, project, true,
        [&](const PlannedProject &) {
            ++saves;
            return accept;
        },
        [](const QString &) { return true; }));
    QVERIFY(sheet && sheet->isVisible());
    // The board refuses this time. The sheet must stay open, say so and keep the name, so that
    // nothing has to be typed again.
    sheet->saveButton()->click();
    QCOMPARE(saves, 1);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->failure(), u"Couldn't save the project. Try again?"_s);
    QCOMPARE(sheet->nameField()->text(), u"Brand film"_s);
    // Now the board accepts, and the same sheet, with no other change, closes on the second click.
    accept = true;
    sheet->saveButton()->click();
    QCOMPARE(saves, 2);
    QVERIFY(!sheet->isVisible());
}

// The project sheet's "+" goes through the program's own wiring to the New Client sheet,
// and the client it creates becomes the project's.
void TestShellBoardSheets::plusCreatesAClientAndSelectsIt()
{
    TestEnvironment env;
    QWidget board;
    board.show();
    SessionLogService logs(nullptr, SessionLogService::Mode::inPlace);
    ShellBoardSheets sheets(logs);
    PlannedProject project = PlannedProject::makeNew();
    project.name = u"Brand film"_s;
    // These callbacks accept everything but are not what is tested: the project itself is never
    // saved here.
    auto *sheet = qobject_cast<ProjectEditSheet *>(sheets.openProjectEdit(
        &board, project, true, [](const PlannedProject &) { return true; }, [](const QString &) { return true; }));
    QVERIFY(sheet);
    sheet->newClientButton()->click();
    // Found as a child of the project sheet, so the new sheet has to be parented to it and not to
    // the board.
    NewClientSheet *client = sheet->findChild<NewClientSheet *>();
    QVERIFY(client);
    QTRY_VERIFY(client->isVisible());
    // Window modality blocks the project sheet beneath while leaving unrelated windows usable.
    QCOMPARE(client->windowModality(), Qt::WindowModal);
    QTest::keyClicks(client->form()->nameField(), u"Northwind Studio"_s);
    client->actionButton()->click();
    QTRY_VERIFY(!client->isVisible());
    // Asked of the store, so the client must have been saved and not merely written into the box.
    QVERIFY(ClientsStore::nameTaken(ClientsStore::loadAll(), u"Northwind Studio"_s));
    QCOMPARE(sheet->clientBox()->currentText(), u"Northwind Studio"_s);
    // Finishing the inner sheet must not close the outer one, whose project is still being edited.
    QVERIFY(sheet->isVisible());
}

void TestShellBoardSheets::unreadableProjectsFileIsNamed_data()
{
    QTest::addColumn<QByteArray>("planned"); // "<folder>" for a folder in its place
    QTest::addColumn<QString>("reason");     // how the notice goes on; empty when the file is usable
    // The reasons are compared as beginnings, so this one has no full stop: the notice may go on
    // with more detail.
    QTest::newRow("not JSON") << QByteArray("[{") << u"it is not valid JSON"_s;
    QTest::newRow("an object") << QByteArray("{}") << u"it holds an object where a list belongs."_s;
    QTest::newRow("a record not an object") << QByteArray("[5]")
                                            << u"a project in it is not in a form Hourloom reads."_s;
    QTest::newRow("a folder") << QByteArray("<folder>") << u"it is a folder, not a file."_s;
    // The control row: a valid file with no projects, which must give no notice and must let a
    // save through.
    QTest::newRow("an empty list") << QByteArray("[]") << QString();
}

// The board says so in place of its empty state, and New project does not ask to try again.
void TestShellBoardSheets::unreadableProjectsFileIsNamed()
{
    QFETCH(QByteArray, planned);
    QFETCH(QString, reason);
    TestEnvironment env;
    const QString path = env.dataFile(u"v2_planned_projects.json"_s);
    // Makes a folder under the very name the file should have, so the path exists but can't be
    // read as a file.
    if (planned == "<folder>")
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(env.writeDataFile(u"v2_planned_projects.json"_s, planned));
    SessionLogService logs(nullptr, SessionLogService::Mode::inPlace);
    ShellBoardSheets sheets(logs);
    // The two buses and the sheets are declared before the view, so they are destroyed after it.
    DataChangeBus changes;
    ProjectInspectBus bus;
    ProjectsView view(changes, sheets, bus);
    view.resize(980, 640);
    view.show();
    view.refresh();
    const QString notice = u"v2_planned_projects.json can't be read: "_s;
    // For "{}" the notice has to begin "v2_planned_projects.json can't be read: it holds an object
    // where a list belongs." For "[]" it has to be empty.
    QTRY_VERIFY(reason.isEmpty() ? view.projectsNotice().isEmpty() : view.projectsNotice().startsWith(notice + reason));

    PlannedProject project = PlannedProject::makeNew();
    project.name = u"Brand film"_s;
    ProjectsBoard &board = view.board();
    // The callbacks here are the board's real edits, so the outcome depends on the file on disk
    // and not on an answer the test made up.
    auto *sheet = qobject_cast<ProjectEditSheet *>(sheets.openProjectEdit(
        &view, project, true, [&board](const PlannedProject &p) { return board.edits().saveProject(p); },
        [&board](const QString &id) { return board.edits().deleteProject(id); }));
    QVERIFY(sheet);
    sheet->saveButton()->click();
    // The list started empty, so one saved project makes the snapshot's count exactly 1.
    if (reason.isEmpty()) {
        QVERIFY(!sheet->isVisible());
        QCOMPARE(board.data().snapshot().projects.size(), 1);
        return;
    }
    QVERIFY(sheet->isVisible());
    // Unlike a refused save, which offers another try, this names the file, since trying again
    // would meet the same contents.
    QCOMPARE(sheet->failure(), u"Couldn't read v2_planned_projects.json. Nothing was changed."_s);
    // A save that took an unreadable file for an empty list would replace what the user has there.
    // The folder must still be a folder, and any other contents must be the same byte for byte.
    if (planned == "<folder>")
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(env.readDataFile(u"v2_planned_projects.json"_s), planned);
}

QTEST_MAIN(TestShellBoardSheets)
#include "tst_shell_board_sheets.moc"
