/*
 * Drives a whole ProjectsView over data files written by the fixture, while FakeBoardSheets
 * records the sheets it would open. A test writes its files, builds the view, acts by mouse, by
 * key or through the view's board() and sheets(), and then reads back widgets, order and recorded
 * calls. Files rewritten under a living view are followed by refresh() before the test looks at
 * the result. Most tests build the view without a log service; the moved and renamed card tests
 * pass a SessionLogService, so they wait for its figures with the QTRY macros. The environment and
 * the recorder are renewed for each run, but the two buses live as long as the test object.
 */
#include "data/DataChangeBus.h"
#include "kit/BrandAlert.h"
#include "kit/FailureLine.h"
#include "kit/ProjectInspectBus.h"
#include "models/MultiSession.h"
#include "models/ProjectsBoard.h"
#include "models/SessionLogService.h"
#include "platform/UserDefaults.h"
#include "projects/AssignToastView.h"
#include "projects/BoardSheetOpener.h"
#include "projects/CardList.h"
#include "projects/InboxList.h"
#include "projects/InboxListModel.h"
#include "projects/InboxListView.h"
#include "projects/PipelineColumn.h"
#include "projects/ProjectAssignmentCard.h"
#include "projects/ProjectsView.h"
#include "projects/TextButton.h"
#include "style/AppAppearance.h"
#include "support-ui/FakeBoardSheets.h"
#include "support/BoardFixture.h"
#include "support/TestEnvironment.h"
#include "support-ui/AccessibleEvents.h"
#include "support-ui/Screenshots.h"
#include "support/FakeClock.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QJsonArray>
#include <QPointer>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace BoardFixture;

// The board screen over a fixture folder, with its sheets recorded.
class TestProjectsView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, and again for each data row,
    // so rows do not see each other's files.
    void init();
    void cleanup();

    void wideAndNarrow();
    void emptyBoard();
    void unreadableProjectsNoticeTakesTheEmptyStatesPlace_data();
    void unreadableProjectsNoticeTakesTheEmptyStatesPlace();
    void manyCardsArriveAFewPerTurnInBoardOrder_data();
    void manyCardsArriveAFewPerTurnInBoardOrder();
    void inboxTexts();
    void inboxKeysAgreeWithClicks();
    void inboxCurrentRowOutlivesItsSession();
    void inboxDragsAndMenus();
    void inboxIsOneTabStop();
    void billedToggleWritesAtOnce();
    void sheetsFromCardsAndHeader();
    void movedCardKeepsItsFocusInSight_data();
    void movedCardKeepsItsFocusInSight();
    void renamedCardIsToldByItsNewName();
    void cardNameOpensTheInspectorByKey_data();
    void cardNameOpensTheInspectorByKey();
    void inspectorChildrenAndEdit();
    void deleteAlert();
    void inspectRequestBeforeTheBoardExists();
    void inspectRequestsWaitForTheirProject();
    void newProjectStartsBlankAndSavesToTheBoard();
    void toastShowsAndNoticeHasNoUndo();
    void screenshots();

private:
    // The helpers below are private but not slots, so Qt Test does not run them as tests.
    void writeNumberedProjects(int count);
    void showBuilt(ProjectsView &view, int cards);
    std::unique_ptr<ProjectsView> shownBoard(int width = 980, int height = 640);
    // Owns the folder's environment. It has to exist before a view is built and to outlive it;
    // views are locals of the tests, so they are gone by the time cleanup runs.
    std::unique_ptr<TestEnvironment> m_env;
    // Handed to each view and read by the tests afterwards, so views and tests must share this one
    // object.
    FakeBoardSheets m_sheets;
    // Shared by successive views, which lets a request be sent while no view exists.
    ProjectInspectBus m_bus;
    DataChangeBus m_changes;
};

void TestProjectsView::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // Assigned over, not created anew, which clears recorded calls and refusals while the object
    // stays in place.
    m_sheets = FakeBoardSheets();
}

void TestProjectsView::cleanup()
{
    // Destroys the old environment now. Left to the assignment in init, the new one would be built
    // while the old one was still alive.
    m_env.reset();
}

// Builds and shows a board without a log service, and runs the event loop once so that layout and
// posted work are done. Files have to be written before the call, or be followed by a refresh. The
// caller owns the view.
std::unique_ptr<ProjectsView> TestProjectsView::shownBoard(int width, int height)
{
    auto view = std::make_unique<ProjectsView>(m_changes, m_sheets, m_bus);
    view->resize(width, height);
    view->show();
    QCoreApplication::processEvents();
    return view;
}

// Pins the width where the layout changes: at 820 the inbox stands to the right of the projects,
// at 819 it lies above them.
void TestProjectsView::wideAndNarrow()
{
    writeRealisticBoard(*m_env);
    auto view = shownBoard(820, 640);
    QVERIFY(!view->narrow());
    // The side column has a fixed width of 300; the retrying compare allows for a layout that
    // settles over several event loop turns.
    QTRY_COMPARE(view->inboxColumn()->width(), 300);
    QVERIFY(view->inboxColumn()->x() > view->projectsScroll()->x());

    view->resize(819, 640);
    QCoreApplication::processEvents();
    QVERIFY(view->narrow());
    QTRY_VERIFY(view->inboxColumn()->y() < view->projectsScroll()->y());
    // Stacked, the inbox takes the full width but at most 240 in height, so the projects below
    // keep some room.
    QVERIFY(view->inboxColumn()->height() <= 240);
    QCOMPARE(view->inboxColumn()->width(), view->projectsScroll()->width());
}

void TestProjectsView::emptyBoard()
{
    // The log holds a session but there are no projects: the empty state depends on projects, not
    // on sessions.
    writeLog(*m_env, {row(u"Loose"_s, u"2024-05-01"_s, {}, 60)});
    auto view = shownBoard();
    QVERIFY(!view->chartSlot()->isVisible());
    QVERIFY(!view->timelineToggle()->isVisible());
    QVERIFY(view->cards()->emptyState()->isVisible());
    auto *create = view->findChild<TextButton *>(u"emptyNewProject"_s);
    QVERIFY(create && create->isVisible());
    QTest::mouseClick(create, Qt::LeftButton);
    QCOMPARE(m_sheets.names(), QStringList{u"edit"_s});
    QVERIFY(m_sheets.editIsNew);

    // One project is enough to bring the timeline toggle and remove the empty state, once a
    // refresh has read the file.
    writeProjects(*m_env, {project(u"P"_s, u"Promo"_s)});
    view->refresh();
    QVERIFY(view->timelineToggle()->isVisible());
    QVERIFY(!view->cards()->emptyState()->isVisible());
}

// Three ways to be unreadable: text that does not parse, valid JSON of the wrong outer type, and
// an array whose element is of the wrong type.
void TestProjectsView::unreadableProjectsNoticeTakesTheEmptyStatesPlace_data()
{
    QTest::addColumn<QByteArray>("planned");
    QTest::newRow("not JSON") << QByteArray("[{");
    QTest::newRow("an object") << QByteArray("{}");
    QTest::newRow("a record not an object") << QByteArray("[5]");
}

// "No projects yet" and its New project button under a notice would say both that
// there are no projects and that they can't be read.
void TestProjectsView::unreadableProjectsNoticeTakesTheEmptyStatesPlace()
{
    QFETCH(QByteArray, planned);
    writeLog(*m_env, {row(u"Loose"_s, u"2024-05-01"_s, {}, 60)});
    QVERIFY(m_env->writeDataFile(u"v2_planned_projects.json"_s, planned));
    auto view = shownBoard();
    CardList *cards = view->cards();
    // Awaited, so that the checks after it do not run before the failure has reached the view.
    QTRY_VERIFY(!view->projectsNotice().isEmpty());
    QVERIFY(view->projectsNotice().startsWith(u"v2_planned_projects.json can't be read: "_s));
    QVERIFY(!cards->emptyState()->isVisible());
    auto *create = view->findChild<TextButton *>(u"emptyNewProject"_s);
    QVERIFY(create && !create->isVisible());
    // In the projects column, where the empty state would be, and nowhere else.
    const QList<FailureLine *> lines = view->findChildren<FailureLine *>();
    // Counts visible lines only: a hidden FailureLine elsewhere in the view is no second notice.
    QCOMPARE(std::count_if(lines.cbegin(), lines.cend(), [](const FailureLine *line) { return line->isVisible(); }), 1);
    auto *line = cards->findChild<FailureLine *>();
    QVERIFY(line && line->isVisible());
    QCOMPARE(line->message(), view->projectsNotice());
    // A y of 0 within the card list means the notice sits at the very top.
    QCOMPARE(line->mapTo(cards, QPoint()).y(), 0);

    // An empty array is readable and simply holds no projects, so the notice goes and the empty
    // state returns, with the same button as before.
    QVERIFY(m_env->writeDataFile(u"v2_planned_projects.json"_s, "[]"));
    view->refresh();
    QTRY_VERIFY(view->projectsNotice().isEmpty());
    QVERIFY(cards->emptyState()->isVisible());
    QVERIFY(create->isVisible());
}

void TestProjectsView::manyCardsArriveAFewPerTurnInBoardOrder_data()
{
    QTest::addColumn<bool>("outOfSight");
    QTest::newRow("figures in sight") << false;
    // The rest wait for the board to be shown, and then come.
    QTest::newRow("figures out of sight") << true;
}

// A board of many projects holds the UI thread for a few cards at a time; the rest
// follow in later turns, each in its place.
void TestProjectsView::manyCardsArriveAFewPerTurnInBoardOrder()
{
    QFETCH(bool, outOfSight);
    QJsonArray planned;
    QStringList order; // later start first
    // One more than three full batches, so the last turn has a single card to add. The index also
    // becomes a day in January: a batch size of 10 gives 31 projects and just fits, while a larger
    // one would produce dates that do not exist.
    for (int i = 0; i < 3 * CardList::kNewCardsPerTurn + 1; ++i) {
        const QString id = u"P%1"_s.arg(i);
        planned.append(project(id, u"Spot %1"_s.arg(i), {}, u"2024-01-%1T00:00:00Z"_s.arg(i + 1, 2, 10, QChar(u'0'))));
        // Prepended because the board lists later starts first: the last project written heads the
        // order.
        order.prepend(id);
    }
    writeProjects(*m_env, planned);
    writeLog(*m_env, {row(u"Loose"_s, u"2024-05-01"_s, {}, 60)});
    // Built here and not by shownBoard, whose event loop turn could let further batches in before
    // the first one is checked.
    ProjectsView view(m_changes, m_sheets, m_bus);
    view.resize(980, 640);
    if (outOfSight) {
        // While the board is hidden a refresh builds one batch, and 20 ms of running events must
        // add nothing to it.
        view.refresh();
        QTest::qWait(20);
        QCOMPARE(view.cards()->cardOrder(), order.mid(0, CardList::kNewCardsPerTurn));
    }
    view.show(); // the board's figures arrive at once, in place
    // Compared without running events in between, so exactly one batch has to be there when show
    // returns.
    QCOMPARE(view.cards()->cardOrder(), order.mid(0, CardList::kNewCardsPerTurn));
    QVERIFY(view.cards()->building());
    // Compares the full list in order, so a late card put in the wrong place fails as surely as a
    // missing one.
    QTRY_COMPARE(view.cards()->cardOrder(), order);
    QVERIFY(!view.cards()->building());
    for (const QString &id : {order.first(), order.last()})
        QVERIFY(view.cards()->card(id)->isVisible());
    QVERIFY(!view.cards()->emptyState()->isVisible());
}

void TestProjectsView::inboxTexts()
{
    // The last argument marks the session as billed. The board hides billed sessions at first, so
    // the inbox looks empty although the log is not, and its text says that everything is
    // assigned.
    writeLog(*m_env, {row(u"Paid"_s, u"2024-05-01"_s, {}, 60, true)});
    auto view = shownBoard();
    QCOMPARE(view->inbox()->emptyText(), u"Everything's assigned."_s);
    QCOMPARE(view->inboxColumn()->countLine(), u"0 sessions"_s);
    // Takes effect without a refresh: the count and the chips are compared straight away.
    view->board().data().setHideBilled(false);
    QCOMPARE(view->inboxColumn()->countLine(), u"1 session"_s);
    QCOMPARE(view->inbox()->chipOrder(), QStringList{u"Paid"_s});

    // Now the log itself is empty, which has a text of its own.
    writeLog(*m_env, {});
    view->refresh();
    QCOMPARE(view->inbox()->emptyText(), u"Nothing here."_s);
    writeLog(*m_env, {row(u"A"_s, {}, {}, 1), row(u"B"_s, {}, {}, 1)});
    view->refresh();
    QCOMPARE(view->inboxColumn()->countLine(), u"2 sessions"_s);
    // With rows to show there is no empty text.
    QCOMPARE(view->inbox()->emptyText(), QString());
}

namespace {
// The selection is a QSet, whose iteration order is not defined, so names are sorted before they
// are compared.
QStringList sorted(const QSet<QString> &names)
{
    QStringList list(names.cbegin(), names.cend());
    list.sort();
    return list;
}

// Clicks just inside the top left corner of a row. The click goes to the viewport because
// visualRect gives viewport coordinates and item views take their mouse events there. The row must
// be scrolled into sight.
void clickRow(InboxListView *list, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QRect at = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at.topLeft() + QPoint(20, 12));
}
} // namespace

// The inbox's current session assigned elsewhere: the row now in its place becomes
// current, so the arrows go on from there.
void TestProjectsView::inboxCurrentRowOutlivesItsSession()
{
    writeRealisticBoard(*m_env);
    auto view = shownBoard(1180, 720);
    InboxListView *list = view->inbox()->view();
    // Guards the fixture: with fewer rows the indexes used below would not exist.
    QVERIFY(list->model()->rowCount() >= 4);
    list->setFocus(Qt::TabFocusReason);
    // Focus starts on row 0, so Down makes row 1 current, and the row after it is index 2 in the
    // chip order.
    QTest::keyClick(list, Qt::Key_Down);
    const QString gone = list->currentName();
    // Read before the assignment, since the indexes shift once the session has left the inbox.
    const QString next = view->inbox()->chipOrder().at(2);
    view->board().edits().assign({gone}, u"HARBOR"_s);
    QTRY_VERIFY(!view->inbox()->chipOrder().contains(gone));
    QCOMPARE(list->currentName(), next);
}

// Space, Ctrl+Space and Shift with the arrows select what the matching clicks select.
void TestProjectsView::inboxKeysAgreeWithClicks()
{
    writeRealisticBoard(*m_env);
    auto view = shownBoard(1180, 720);
    InboxListView *list = view->inbox()->view();
    QVERIFY(list->model()->rowCount() >= 4);
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(list->currentIndex().row(), 0);
    // Step by step: Down goes to row 1 and Space selects it; Shift+Down twice extends the
    // selection to rows 1 to 3; Up moves to row 2 without touching the selection; Ctrl+Space takes
    // row 2 out. Rows 1 and 3 remain.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    const QStringList byKeys = sorted(view->board().selection().selection().names);
    QCOMPARE(view->inbox()->selectionCountText(), u"2 selected"_s);
    QVERIFY(view->inbox()->selectionBarShown());

    // Cleared so that the clicks start from nothing: row 1, then Shift to row 3 for the range,
    // then Ctrl to drop row 2.
    view->board().selection().clearSelection();
    QVERIFY(!view->inbox()->selectionBarShown());
    clickRow(list, 1);
    clickRow(list, 3, Qt::ShiftModifier);
    clickRow(list, 2, Qt::ControlModifier);
    QCOMPARE(sorted(view->board().selection().selection().names), byKeys);
    const QStringList order = view->inbox()->chipOrder();
    // Checked against the expected rows as well, or keys and clicks could agree on the same wrong
    // selection.
    QCOMPARE(byKeys, sorted({order[1], order[3]}));
    // The row's look follows the selection.
    QVERIFY(list->model()->index(1, 0).data(InboxListModel::SelectedRole).toBool());
    QVERIFY(!list->model()->index(2, 0).data(InboxListModel::SelectedRole).toBool());
}

// A drag carries the shown selection when it starts on a selected row of several, else
// the row alone; the menu offers the bulk assignment then, and the keyboard opens it.
void TestProjectsView::inboxDragsAndMenus()
{
    writeRealisticBoard(*m_env);
    auto view = shownBoard(1180, 720);
    InboxListView *list = view->inbox()->view();
    const QStringList order = view->inbox()->chipOrder();
    // Nothing is selected yet, so the row stands for itself.
    QCOMPARE(list->dragNamesForRow(0), QStringList{order[0]});
    std::unique_ptr<QMenu> menu(list->menuForRow(0));
    QStringList titles;
    for (QAction *item : menu->actions())
        titles << item->text();
    QVERIFY(titles.contains(u"Assign to project"_s));
    QVERIFY(titles.contains(u"Inspect\u2026"_s));

    // A plain tap selects row 0 and Ctrl adds row 2, leaving row 1 unselected between them.
    view->board().selection().handleInboxTap(order[0], Qt::NoModifier);
    view->board().selection().handleInboxTap(order[2], Qt::ControlModifier);
    QCOMPARE(list->dragNamesForRow(2), (QStringList{order[0], order[2]}));
    // Row 1 is outside the selection, so dragging it leaves the two selected sessions behind.
    QCOMPARE(list->dragNamesForRow(1), QStringList{order[1]});
    // Packs the names as a drag would and reads them back, so writer and reader have to agree on
    // the format and keep the order.
    std::unique_ptr<QMimeData> payload(MultiSession::mimeData(list->dragNamesForRow(0)));
    QCOMPARE(MultiSession::read(payload.get())->names, (QStringList{order[0], order[2]}));
    menu.reset(list->menuForRow(0));
    QCOMPARE(menu->actions().first()->text(), u"Assign 2 sessions to project"_s);

    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(1, 0));
    // The key press has to return while the menu is still open; the test then finds it as the
    // active popup and closes it itself.
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QCOMPARE(popup->actions().first()->text(), u"Inspect\u2026"_s); // row 1 is not selected: its own menu
    popup->close();
}

// The inbox is one Tab stop whatever its length, its rows tell a screen reader how to
// assign without a mouse, and the first card is a few Tab presses away.
void TestProjectsView::inboxIsOneTabStop()
{
    writeRealisticBoard(*m_env);
    auto view = shownBoard(1180, 720);
    InboxListView *list = view->inbox()->view();
    const QModelIndex first = list->model()->index(0, 0);
    QVERIFY(first.data(Qt::AccessibleDescriptionRole).toString().contains(u"Assign to project"_s));
    QVERIFY(first.data(Qt::AccessibleDescriptionRole).toString().contains(u"Shift+F10"_s));
    QVERIFY(first.data(Qt::AccessibleTextRole).toString().startsWith(view->inbox()->chipOrder().first()));

    // Starts at the header and presses Tab until the focus is inside a card. The limit of 40
    // presses ends the loop if no card is ever reached.
    QWidget *start = view->newProjectButton();
    start->setFocus(Qt::TabFocusReason);
    QStringList stops;
    int toFirstCard = -1;
    for (int i = 0; i < 40 && toFirstCard < 0; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        // Each stop needs a name for a screen reader. The list may go without, since its rows
        // carry their own text.
        QVERIFY2(!now->accessibleName().isEmpty() || now == list, qPrintable(now->metaObject()->className()));
        stops << QString::fromLatin1(now->metaObject()->className());
        // The focus lands on a button within a card, not on the card, so the parents are searched
        // too. The count is of presses: a card reached in the first pass gives 1.
        for (QWidget *w = now; w; w = w->parentWidget()) {
            if (qobject_cast<ProjectAssignmentCard *>(w))
                toFirstCard = i + 1;
        }
    }
    QVERIFY2(toFirstCard > 0 && toFirstCard <= 12, qPrintable(stops.join(u", "_s)));
    // Accepts no stop or one stop at the list, depending on where it lies in the Tab order, but
    // not a second.
    QCOMPARE(stops.count(u"InboxListView"_s), stops.contains(u"InboxListView"_s) ? 1 : 0);
    QVERIFY(!stops.contains(u"QScrollArea"_s));
}

void TestProjectsView::billedToggleWritesAtOnce()
{
    auto view = shownBoard();
    // The button names what a click will do, not the present state: billed sessions are hidden
    // while it reads "Show billed".
    QCOMPARE(view->billedToggle()->text(), u"Show billed"_s);
    QTest::mouseClick(view->billedToggle(), Qt::LeftButton);
    QCOMPARE(view->billedToggle()->text(), u"Hide billed"_s);
    // Opens the settings afresh, so the value must have been stored by the click itself. The key
    // holds "hide", hence false once billed sessions are shown.
    QCOMPARE(UserDefaults::open()->value(u"v2_projects_hide_billed"_s).toBool(), false);
}

void TestProjectsView::sheetsFromCardsAndHeader()
{
    writeRealisticBoard(*m_env);
    auto view = shownBoard();
    QTest::mouseClick(view->newSessionButton(), Qt::LeftButton);
    QCOMPARE(m_sheets.names(), QStringList{u"createSession"_s});
    QCOMPARE(m_sheets.appSuggestions.size(), 12);
    QCOMPARE(m_sheets.appSuggestions.first(), u"Manual"_s);
    QCOMPARE(m_sheets.appSuggestions.last(), u"Imagen AI"_s);
    // Has to be closed first: the next click checks that a sheet dismissed earlier does not block
    // a new one.
    m_sheets.last()->reject();
    QTest::mouseClick(view->newSessionButton(), Qt::LeftButton); // a closed sheet opens again
    QCOMPARE(m_sheets.names().size(), 2);
    QVERIFY(m_sheets.last()->isVisible());
    m_sheets.last()->reject();

    // A sheet the program cannot show yet opens nothing and stands in the way of nothing.
    const PlannedProject first = view->board().data().snapshot().projects.first();
    // The fake returns no sheet for this name but still records the call.
    m_sheets.refuse = {u"invoice"_s};
    view->sheets()->generateInvoice(first.id);
    QCOMPARE(m_sheets.last(), nullptr);
    m_sheets.refuse.clear();
    view->sheets()->generateInvoice(u"no such project"_s);
    // Two session sheets and the refused invoice make three. The unknown project adds none,
    // because it is turned away before a sheet is asked for.
    QCOMPARE(m_sheets.names().size(), 3);

    view->sheets()->generateInvoice(first.id);
    QCOMPARE(m_sheets.invoiceContext.clientName, u"Harbor Films"_s);
    QVERIFY(!m_sheets.invoiceContext.clientSwatchColor.isHint());
    // A QPointer becomes null when the dialog is deleted, which is how the end of the test sees
    // that closing also destroys it.
    QPointer<QDialog> wizard = m_sheets.last();
    QCOMPARE(m_sheets.calls.last().parent, view.get());
    // Plays the wizard's part by running the callback it was given. The board records the invoice
    // while the wizard is still open.
    m_sheets.onGenerated(u"/tmp/x.pdf"_s);
    QVERIFY(view->board().data().snapshot().projects.last().invoicedAt); // closed and moved last
    wizard->close();
    QTRY_VERIFY(!wizard);
}

void TestProjectsView::movedCardKeepsItsFocusInSight_data()
{
    QTest::addColumn<bool>("invoice"); // else an edit that moves the start back
    QTest::newRow("Generate invoice") << true;
    QTest::newRow("Edit project") << false;
}

// As the program runs it: the board's figures come from the log's workers, so the card
// takes its new place, last, only after the sheet has closed and given the focus back.
// "Project 0" … as planned projects P0 …, in that order.
void TestProjectsView::writeNumberedProjects(int count)
{
    // Ids and names share their number, so a test can find the card for "Project 0" as P0.
    QJsonArray projects;
    for (int i = 0; i < count; ++i)
        projects.append(project(u"P%1"_s.arg(i), u"Project %1"_s.arg(i)));
    writeProjects(*m_env, projects);
}

// Shown at the least window size, with its cards built from the worker's figures.
void TestProjectsView::showBuilt(ProjectsView &view, int cards)
{
    view.resize(980, 640);
    view.show();
    // The focus checks need this: QApplication::focusWidget only reports a widget in the active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // Loading, work in progress and the building of cards are separate stages. Looking up a card
    // before all three are done could find none.
    QTRY_VERIFY(view.board().data().loaded() && !view.busy() && !view.cards()->building());
    QTRY_COMPARE(view.cards()->cardOrder().size(), cards);
}

void TestProjectsView::movedCardKeepsItsFocusInSight()
{
    QFETCH(bool, invoice);
    // With only a few cards the last place might be in sight without any scrolling, and the test
    // would prove nothing.
    writeNumberedProjects(12);
    writeLog(*m_env, {row(u"Project 0 cut"_s, u"2024-05-01"_s, {}, 600)});
    // Declared before the view, which is given its address, so that it is destroyed after the
    // view.
    SessionLogService logs(nullptr);
    logs.renew();
    ProjectsView view(m_changes, m_sheets, m_bus, &logs);
    showBuilt(view, 12);
    TextButton *name = view.cards()->card(u"P0"_s)->nameButton();
    name->setFocus(Qt::TabFocusReason);
    // A scroll area clips visibleRegion, so equality with the button's own rectangle means that no
    // part of it is cut off.
    QCOMPARE(name->visibleRegion().boundingRect(), name->rect());

    if (invoice) {
        view.sheets()->generateInvoice(u"P0"_s);
        m_sheets.onGenerated(u"/tmp/x.pdf"_s);
    } else {
        view.sheets()->editProject(u"P0"_s);
        // A copy of what the sheet was given. The early start below sends the card to the end,
        // since later starts come first.
        PlannedProject edited = m_sheets.editProject;
        edited.startDate = QDateTime(QDate(2000, 1, 3), QTime(9, 0), Qt::UTC);
        QVERIFY(m_sheets.onSave(edited));
    }
    // Closed by the test after the callback, because the fake sheet does not close itself on
    // saving.
    m_sheets.last()->close();
    view.activateWindow(); // as the window behind a closed sheet becomes active again
    // Compares with the pointer taken before the change: the card has to be moved, not rebuilt, or
    // this button would no longer exist.
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QTRY_COMPARE(view.cards()->cardOrder().last(), u"P0"_s);
    // The order alone is not enough; the view may still be settling, and the visibility check has
    // to see the final scroll position.
    QTRY_VERIFY(!view.busy());
    QCoreApplication::processEvents();
    QCOMPARE(name->visibleRegion().boundingRect(), name->rect());
}

// The sheet hands the focus back to the card's name before the refresh renames it;
// the reader's last word for the focus is the new name.
void TestProjectsView::renamedCardIsToldByItsNewName()
{
    writeNumberedProjects(3);
    SessionLogService logs(nullptr);
    logs.renew();
    ProjectsView view(m_changes, m_sheets, m_bus, &logs);
    showBuilt(view, 3);
    TextButton *name = view.cards()->card(u"P0"_s)->nameButton();
    name->setFocus(Qt::TabFocusReason);
    // Created after the first setFocus, so the focus events of interest are those around the
    // sheet.
    AccessibleEvents events;

    view.sheets()->editProject(u"P0"_s);
    PlannedProject edited = m_sheets.editProject;
    edited.name = u"Harbour launch"_s;
    QVERIFY(m_sheets.onSave(edited));
    m_sheets.last()->close();
    view.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), name);
    // The focus may be back while the button still has its old name, so the new text is awaited
    // separately.
    QTRY_COMPARE(name->text(), u"Harbour launch"_s);
    QTRY_VERIFY(!view.busy());
    QCoreApplication::processEvents();
    const QList<AccessibleEvents::Event> focus = events.of(QAccessible::Focus);
    QVERIFY(!focus.isEmpty());
    // Earlier focus events may carry the old name; what counts is the last one, which a reader
    // speaks last.
    QCOMPARE(focus.last().object, name);
    QVERIFY2(focus.last().name.contains(u"Harbour launch"_s), qPrintable(focus.last().name));
}

void TestProjectsView::cardNameOpensTheInspectorByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    // Qt marks keypad keys with KeypadModifier. It must not count as a held modifier the way Ctrl
    // does in the next row.
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false;
}

void TestProjectsView::cardNameOpensTheInspectorByKey()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, opens);
    writeRealisticBoard(*m_env);
    auto view = shownBoard();
    const QString id = view->cards()->cardOrder().first();
    TextButton *name = view->cards()->card(id)->nameButton();
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClick(name, Qt::Key(key), modifiers);
    // For keys that should do nothing, the recorder has to be empty: no other sheet may open
    // either.
    QCOMPARE(m_sheets.names(), opens ? QStringList{u"inspector"_s} : QStringList());
    if (opens)
        QCOMPARE(m_sheets.inspectorInputs.project.id, id);
}

void TestProjectsView::inspectorChildrenAndEdit()
{
    writeRealisticBoard(*m_env);
    auto view = shownBoard();
    const PlannedProject harbor = view->board().data().snapshot().projects.first();
    view->cards()->card(harbor.id)->nameButton()->click();
    QCOMPARE(m_sheets.names(), QStringList{u"inspector"_s});
    QPointer<QDialog> inspector = m_sheets.last();
    QCOMPARE(m_sheets.inspectorInputs.sessions.size(), 3);

    // Runs the callback the inspector was given, as its Split button would.
    m_sheets.inspectorActions.onSplit(u"Harbor brand film grade"_s);
    // The inspector is the parent, so the new sheet opens over it and not over the board behind.
    QCOMPARE(m_sheets.calls.last().parent, inspector.data());
    QCOMPARE(m_sheets.sessionName, u"Harbor brand film grade"_s);
    // The session being split must not be offered as a place of its own.
    QVERIFY(!m_sheets.locations.contains(u"Harbor brand film grade"_s));
    m_sheets.last()->reject();
    m_sheets.inspectorActions.onMerge(u"Harbor brand film grade"_s);
    QCOMPARE(m_sheets.calls.last().parent, inspector.data());
    // A session cannot be merged into itself, so it is left out of the candidates.
    QVERIFY(std::none_of(m_sheets.candidates.begin(), m_sheets.candidates.end(),
                         [](const MergeCandidate &c) { return c.name == u"Harbor brand film grade"_s; }));
    m_sheets.last()->reject();
    m_sheets.inspectorActions.onDelete(u"Harbor brand film grade"_s);
    // The alert is not one of the recorded sheets; the opener keeps it and hands it out through
    // deleteAlert.
    QCOMPARE(view->sheets()->deleteAlert()->parentWidget(), inspector.data());
    view->sheets()->deleteAlert()->reject();
    QVERIFY(inspector->isVisible());

    const qsizetype before = m_sheets.calls.size();
    m_sheets.inspectorActions.onSplit(u"No such session"_s);
    // An unknown session is ignored before a sheet is asked for, so not even a call is recorded.
    QCOMPARE(m_sheets.calls.size(), before);

    // A refresh updates the open inspector in place.
    const qsizetype updates = m_sheets.inspectorUpdates.size();
    writeLog(*m_env, {row(u"Harbor brand film grade"_s, u"2024-05-06"_s, {}, 60)});
    view->refresh();
    // Exactly one update per refresh, and the dialog is the same one as before.
    QCOMPARE(m_sheets.inspectorUpdates.size(), updates + 1);
    QVERIFY(inspector->isVisible());

    // Editing replaces the inspector. The edit sheet is parented to the board, because a child of
    // the inspector would be destroyed along with it.
    m_sheets.inspectorActions.onEdit();
    QTRY_VERIFY(!inspector);
    QCOMPARE(m_sheets.names().last(), u"edit"_s);
    QVERIFY(!m_sheets.editIsNew);
    QCOMPARE(m_sheets.editProject.id, harbor.id);
    QCOMPARE(m_sheets.calls.last().parent, view.get());
    QCOMPARE(view->sheets()->inspector(), nullptr);
}

void TestProjectsView::deleteAlert()
{
    writeLog(*m_env, {row(u"Reel"_s, u"2024-05-01"_s, {}, 3725)});
    auto view = shownBoard();
    // The message carries the session's total: 3725 seconds read as 1h 02m.
    view->sheets()->deleteSession(u"Reel"_s);
    BrandAlert *alert = view->sheets()->deleteAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), u"Delete this session?"_s);
    QCOMPARE(alert->message(),
             u"\u201CReel\u201D and every log under it (1h 02m) will be removed from disk. This can't be undone."_s);
    // Cancel comes first and the deleting button last; the test relies on that order when it
    // clicks below.
    QCOMPARE(alert->role(alert->buttons().first()), BrandAlert::Role::Cancel);
    alert->reject(); // Escape or the window's close
    QCOMPARE(view->board().data().snapshot().allSessions.size(), 1);

    view->sheets()->deleteSession(u"Reel"_s);
    alert = view->sheets()->deleteAlert();
    alert->buttons().last()->click();
    QVERIFY(view->board().data().snapshot().allSessions.isEmpty());
    // A session the board no longer lists asks nothing.
    const QPointer<BrandAlert> answered = view->sheets()->deleteAlert();
    view->sheets()->deleteSession(u"Reel"_s);
    // Whether the answered alert is still alive or already deleted, both sides then agree; a new
    // alert would make them differ.
    QCOMPARE(view->sheets()->deleteAlert(), answered.data());
}

void TestProjectsView::inspectRequestBeforeTheBoardExists()
{
    writeRealisticBoard(*m_env);
    // The bus has to keep a request sent while no view exists and give it to the next one. The
    // second pass repeats this after a view has come and gone.
    for (int visit = 0; visit < 2; ++visit) {
        m_bus.send(u"ATLAS"_s);
        auto view = shownBoard();
        QTRY_VERIFY(view->sheets()->inspector());
        QCOMPARE(m_sheets.names().last(), u"inspector"_s);
        QCOMPARE(m_sheets.inspectorInputs.project.id, u"ATLAS"_s);
    }
}

// A request names a project that may not be loaded yet: it waits for a refresh that
// brings it, and a newer request replaces it.
void TestProjectsView::inspectRequestsWaitForTheirProject()
{
    writeProjects(*m_env, {project(u"P"_s, u"Promo"_s)});
    ProjectsView view(m_changes, m_sheets, m_bus);
    // Neither project is loaded yet. The second request replaces the first, so the refresh opens
    // one inspector, for P.
    view.sheets()->requestInspect(u"nope"_s);
    view.sheets()->requestInspect(u"P"_s);
    QVERIFY(m_sheets.calls.isEmpty());
    view.refresh();
    QCOMPARE(m_sheets.names(), QStringList{u"inspector"_s});
    QCOMPARE(m_sheets.inspectorInputs.project.id, u"P"_s);
    m_sheets.last()->close();

    view.sheets()->requestInspect(u"later"_s);
    view.refresh();
    // Asking directly for an unknown project opens nothing and is not kept; the request for
    // "later" goes on waiting, as the next refresh shows.
    view.sheets()->inspectProject(u"unknown"_s); // a chart row that no longer matches
    QCOMPARE(m_sheets.calls.size(), 1);
    writeProjects(*m_env, {project(u"P"_s, u"Promo"_s), project(u"later"_s, u"Later"_s)});
    view.refresh();
    QCOMPARE(m_sheets.calls.size(), 2);
    QCOMPARE(m_sheets.inspectorInputs.project.id, u"later"_s);
    view.refresh(); // served once
    QCOMPARE(m_sheets.calls.size(), 2);
}

void TestProjectsView::newProjectStartsBlankAndSavesToTheBoard()
{
    // Holds the time still, so createdAt can be compared with Clock::now() exactly. It has to live
    // until the end of the test.
    const FakeClock clock(QDateTime(QDate(2024, 5, 2), QTime(15, 30, 45), Qt::UTC));
    auto view = shownBoard();
    QTest::mouseClick(view->newProjectButton(), Qt::LeftButton);
    QCOMPARE(m_sheets.names(), QStringList{u"edit"_s});
    QVERIFY(m_sheets.editIsNew);
    PlannedProject p = m_sheets.editProject;
    QCOMPARE(p.id.size(), 36);
    QCOMPARE(p.id, p.id.toUpper());
    QCOMPARE(p.status, ProjectStatus::upcoming);
    QCOMPARE(p.sortIndex, 0);
    QVERIFY(p.name.isEmpty() && !p.clientName && !p.startDate && !p.price && !p.estimatedHours);
    QCOMPARE(p.createdAt, Clock::now());
    // Opening the sheet must not write anything; a cancelled new project leaves no file behind.
    QVERIFY(!QFile::exists(m_env->dataFile(u"v2_planned_projects.json"_s)));

    // The sheet's results land through the board's edits.
    p.name = u"Spring promo"_s;
    // The id is not on the board yet, so saving adds the project; the same id then serves to
    // delete it.
    QVERIFY(m_sheets.onSave(p));
    QCOMPARE(view->board().data().project(p.id)->name, u"Spring promo"_s);
    QVERIFY(m_sheets.onDelete(p.id));
    QVERIFY(!view->board().data().project(p.id));
}

void TestProjectsView::toastShowsAndNoticeHasNoUndo()
{
    writeRealisticBoard(*m_env);
    auto view = shownBoard();
    // A reader speaks an alert as it shows: each line, once, in its own words.
    AccessibleEvents events;
    // Keeps the show events that belong to the toast itself and have the alert role, so other
    // widgets appearing do not count.
    const auto alertsShown = [&events, &view] {
        QStringList shown;
        for (const AccessibleEvents::Event &event : events.of(QAccessible::ObjectShow)) {
            if (event.object == view->toastView() && event.role == QAccessible::AlertMessage)
                shown << event.name;
        }
        return shown;
    };
    view->board().edits().assign({u"Color tests"_s}, u"HARBOR"_s);
    QVERIFY(view->toastView()->presented());
    QCOMPARE(view->toastView()->text(), u"1 session \u00B7 0h 45m added to Harbor brand film"_s);
    QVERIFY(view->toastView()->undoButton()->isVisibleTo(view->toastView()));
    QCOMPARE(alertsShown(), QStringList{u"1 session \u00B7 0h 45m added to Harbor brand film"_s});
    view->refresh();
    QVERIFY(view->toastView()->presented()); // a refresh keeps the toast
    // Still one: a refresh must not make a reader repeat the message.
    QCOMPARE(alertsShown().size(), 1);

    // Breaks the assignments file, so the next assignment cannot be carried out. The toast then
    // reports a failure, and there is no change for an undo to take back.
    m_env->writeDataFile(u"v2_session_assignments.json"_s, "{oops");
    view->board().edits().assign({u"Color tests"_s}, u"ATLAS"_s);
    QCOMPARE(view->toastView()->text(), u"Couldn't read your manual assignments; nothing was changed."_s);
    QVERIFY(!view->toastView()->undoButton()->isVisibleTo(view->toastView()));
    // The toast was already on display, yet its new text has to be announced as a second alert.
    QCOMPARE(alertsShown().size(), 2);
    QCOMPARE(alertsShown().last(), u"Couldn't read your manual assignments; nothing was changed."_s);
}

// HOURLOOM_SCREENSHOTS=/some/folder draws the board at the window's first size and
// its minimum, light and dark.
void TestProjectsView::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    writeRealisticBoard(*m_env);
    Screenshots::inBothAppearances([&](const QString &scheme) {
        const bool dark = scheme == u"dark"_s;
        // One size on each side of the 820 limit: 980 shows the columns side by side, 780 the
        // stacked layout.
        for (const QSize size : {QSize(980, 720), QSize(780, 661)}) {
            auto view = shownBoard(size.width(), size.height());
            QPalette pal = view->palette();
            pal.setColor(QPalette::Window, dark ? QColor(0x1C, 0x1C, 0x1E) : QColor(0xF5, 0xF5, 0xF7));
            view->setPalette(pal);
            view->setAutoFillBackground(true);
            // Two selected sessions bring up the selection bar, and the assignment after them the
            // toast, so both are in the picture.
            view->board().selection().handleInboxTap(u"Logo animation sketches"_s, Qt::NoModifier);
            view->board().selection().handleInboxTap(u"Product shots retouch"_s, Qt::ControlModifier);
            view->board().edits().assign({u"Untitled Project 3"_s}, u"ATLAS"_s);
            // Runs the event loop for a while, so that pending layout and painting are done before
            // the picture is taken.
            QTest::qWait(380);
            Screenshots::save(view.get(), size.width() >= 980 ? u"projects-first"_s : u"projects-minimum"_s, scheme);
            // Takes back the assignment made above; otherwise the next picture would start with
            // that session already moved.
            m_env->writeDataFile(u"v2_session_assignments.json"_s, "{}");
            writeRealisticBoard(*m_env);
        }
    });
}

// Supplies main with an application object, which widgets need before they can be created. The moc
// include after it is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestProjectsView)
#include "tst_projects_view.moc"
