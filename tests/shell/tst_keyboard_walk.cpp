/*
 * Drives real screens with key presses and a few clicks, then checks where the focus ended,
 * whether its ring shows and that at most one object in the window claims it. Each row of
 * walk_data pairs a Walk with the accessible name and ring state expected afterwards; walk() runs
 * it on a fresh Stage and makes the shared checks. The helpers build a screen, give it to the
 * Stage and return a raw pointer, so the screen is still up when the focus is read. Expected names
 * that begin with a bracket are not compared, as those walks make their own check.
 */
#include "clients/ClientRowWidget.h"
#include "clients/ColorSwatchButton.h"
#include "clients/ClientColorGrid.h"
#include "clients/NewClientSheet.h"
#include "clients/SettingsClientsTab.h"
#include "dashboard/GroupingSwitch.h"
#include "dashboard/OrbFieldKeys.h"
#include "dashboard/OrbFieldView.h"
#include "data/ClientsStore.h"
#include "invoicing/InvoiceFilterPill.h"
#include "invoicing/InvoicesView.h"
#include "kit/BorderlessButton.h"
#include "kit/BrandAlert.h"
#include "kit/FocusPlace.h"
#include "kit/FocusRing.h"
#include "kit/ViewportAccessible.h"
#include "kit/SheetButton.h"
#include "models/ProjectsBoard.h"
#include "projects/AssignToastView.h"
#include "projects/CardList.h"
#include "projects/InboxList.h"
#include "projects/InboxListView.h"
#include "projects/ProjectComparisonChart.h"
#include "kit/SegmentedPicker.h"
#include "projects/ProjectTimelineStrip.h"
#include "projects/ProjectsView.h"
#include "projects/TextButton.h"
#include "archive/ArchiveView.h"
#include "shell/AppContext.h"
#include "shell/ContentView.h"
#include "shell/SettingsPages.h"
#include "shell/SettingsToolbar.h"
#include "shell/SettingsView.h"
#include "shell/SettingsWindow.h"
#include "shell/Sidebar.h"
#include "shell/SidebarRow.h"
#include "data/DataChangeBus.h"
#include "kit/ProjectInspectBus.h"
#include "support-ui/FakeBoardSheets.h"
#include "support-ui/FocusedObjects.h"
#include "support/BoardFixture.h"
#include "support/FakeRunningApplications.h"
#include "support/FakeUserServices.h"
#include "support/ManualOneShotTimer.h"
#include "support/RealisticDataFolder.h"
#include "support/TestEnvironment.h"
#include "support/TrackerStatusSetup.h"
#include "tray/MenuBarMenu.h"
#include "tray/MenuBarPanelContent.h"
#include "tray/MenuBarPanelRow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What a walk leaves behind for the checks: the screens it built stay alive until then.
struct Stage
{
    // Members are destroyed in reverse order, so the screens in keep go while the environment they
    // ran in still stands.
    std::unique_ptr<TestEnvironment> env = std::make_unique<TestEnvironment>();
    std::vector<std::unique_ptr<QObject>> keep;
    // Not owned here, as keep holds the window. It is null until settings() fills it in, so a walk
    // that reactivates it must have gone through that helper first.
    QWidget *settings = nullptr; // the Settings window, when the walk opened one

    // The object is stored as a QObject, so T has to derive from it; that is why Board and Tray
    // do. The returned pointer is good until the Stage goes.
    template <typename T> T *own(std::unique_ptr<T> made)
    {
        T *raw = made.get();
        keep.push_back(std::move(made));
        return raw;
    }
};

using Walk = std::function<void(Stage &)>;

QWidget *focused()
{
    return QApplication::focusWidget();
}

// What a screen reader hears of the focus: the widget's name, or the orb it is on.
QString focusName()
{
    QWidget *focus = focused();
    if (!focus)
        return u"(nothing)"_s;
    // The orb field is one widget with the arrows moving inside it, so its own name would not tell
    // which orb the keyboard is on.
    if (auto *field = qobject_cast<OrbFieldView *>(focus))
        return field->previewFor(OrbFieldKeys::current(field));
    return QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name);
}

// QVERIFY returns without a value, which is why this helper gives back nothing. A failure leaves
// only this function; the caller carries on, and walk() later finds the test marked as failed.
void shown(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// ---- The board ----------------------------------------------------------------

// Where the desktop would give a window back its activation once a sheet over it closes.
void activated(QWidget *window)
{
    // Activation is a request that the window system answers later, so the result is polled.
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
}

// The view is declared last because it is built from the three members above it, and so it is also
// destroyed before them.
struct Board : QObject
{
    FakeBoardSheets sheets;
    ProjectInspectBus bus;
    DataChangeBus changes;
    ProjectsView view{changes, sheets, bus};
};

ProjectsView *board(Stage &stage)
{
    // The data is written before the view is built, so the view's first load can find it.
    BoardFixture::writeRealisticBoard(*stage.env);
    ProjectsView *view = &stage.own(std::make_unique<Board>())->view;
    view->resize(1100, 760);
    // The QTRY macros contain a bare return, which does not compile in a function that returns a
    // pointer. Wrapping them in a lambda called on the spot gives that return somewhere to go;
    // other helpers here do the same. After a failure the view is still returned.
    [&] {
        shown(view);
        QTRY_VERIFY(!view->busy());
        QTRY_VERIFY(view->inbox()->view()->isVisible());
    }();
    return view;
}

// The inbox by Tab, then an assignment by key, then Tab to the toast's Undo. The
// toast's wait ends only when `wait` is told to.
ProjectsView *boardWithToastOnUndo(Stage &stage, ManualOneShotTimer *&wait)
{
    ProjectsView *view = board(stage);
    // The caller gets a plain pointer to end the wait with, while the next line hands ownership to
    // the board's edits. It must not be deleted by the caller, nor used once the view is gone.
    wait = new ManualOneShotTimer;
    // The timer has to be in place before assign() below, which brings up the toast whose wait it
    // governs.
    view->board().edits().setToastTimer(std::unique_ptr<OneShotTimer>(wait));
    InboxListView *inbox = view->inbox()->view();
    // The inbox must hold the focus before the toast takes it, since this is the place the toast
    // rows expect it to come back to.
    inbox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(inbox, Qt::Key_Down);
    view->board().edits().assign({u"Color tests"_s}, u"HARBOR"_s);
    view->toastView()->undoButton()->setFocus(Qt::TabFocusReason);
    return view;
}

const Walk toastLeavesWhileUndoHasFocus = [](Stage &stage) {
    ManualOneShotTimer *wait = nullptr;
    ProjectsView *view = boardWithToastOnUndo(stage, wait);
    // Ending the wait by hand keeps the test from sitting through a real delay.
    wait->elapse();
    QTRY_VERIFY(!view->toastView()->presented());
};

const Walk undoPressedByKey = [](Stage &stage) {
    ManualOneShotTimer *wait = nullptr;
    ProjectsView *view = boardWithToastOnUndo(stage, wait);
    QTest::keyClick(view->toastView()->undoButton(), Qt::Key_Space);
    // Checked without polling, so the toast has to count as gone by the time the key press has
    // been handled.
    QVERIFY(!view->toastView()->presented());
};

// The same steps as the walk by key except for the last, so the two rows differ only in how Undo
// was pressed: the focus returns to the same list, but with no ring.
const Walk undoClicked = [](Stage &stage) {
    ManualOneShotTimer *wait = nullptr;
    ProjectsView *view = boardWithToastOnUndo(stage, wait);
    QTest::mouseClick(view->toastView()->undoButton(), Qt::LeftButton);
    QVERIFY(!view->toastView()->presented());
};

const Walk tabFromTheChart = [](Stage &stage) {
    ProjectsView *view = board(stage);
    // Several rows are needed for the check to mean something: if Tab merely stepped to the second
    // name, the last line would catch it.
    QTRY_VERIFY(view->chart()->nameButtons().size() >= 3);
    view->chart()->nameButtons().first()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QVERIFY(!view->chart()->nameButtons().contains(static_cast<TextButton *>(focused())));
};

const Walk downInTheChart = [](Stage &stage) {
    ProjectsView *view = board(stage);
    QTRY_VERIFY(view->chart()->nameButtons().size() >= 3);
    view->chart()->nameButtons().first()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Down);
    QCOMPARE(focused(), view->chart()->nameButtons().at(1));
};

// In the wide layout the projects column is read before the inbox to its right.
const Walk tabIntoTheColumns = [](Stage &stage) {
    ProjectsView *view = board(stage);
    // cardOrder().first() is not allowed on an empty list, so the cards have to be finished before
    // it is read.
    QTRY_VERIFY(!view->cards()->building());
    view->timelineToggle()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), FocusPlace::firstStop(view->cards()->card(view->cards()->cardOrder().first())));
};

// The open timeline is read under its toggle, before the columns.
const Walk tabIntoTheOpenTimeline = [](Stage &stage) {
    ProjectsView *view = board(stage);
    QTRY_VERIFY(!view->cards()->building());
    view->timelineToggle()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Space);
    ProjectTimelineStrip *strip = nullptr;
    // Space on the toggle opens the strip, which may not be there at once. The search is repeated
    // on each poll and its result kept, and the null check comes before isVisible() is called.
    QTRY_VERIFY((strip = view->timelineSlot()->findChild<ProjectTimelineStrip *>()) && strip->isVisible());
    QTest::keyClick(focused(), Qt::Key_Tab);
    QVERIFY(strip->picker()->isAncestorOf(focused())); // its chosen scale
    QWidget *stop = focused();
    // Tabs through the strip however many stops it has. A Tab that leaves the focus where it was
    // fails the walk instead of looping for ever, and the first stop outside the strip has to be
    // the first card's.
    while (strip->isAncestorOf(stop)) {
        QTest::keyClick(stop, Qt::Key_Tab);
        QVERIFY(focused() != stop);
        stop = focused();
    }
    QCOMPARE(stop, FocusPlace::firstStop(view->cards()->card(view->cards()->cardOrder().first())));
};

// ---- Settings -----------------------------------------------------------------

SettingsWindow *settings(Stage &stage, SettingsTab tab)
{
    AppContext &context = AppContext::process();
    context.settingsNavigator.setSelection(tab);
    auto *window =
        stage.own(std::make_unique<SettingsWindow>([](bool) {}, context.settingsNavigator, SettingsPages::factory(context)));
    window->present();
    [&] { shown(window); }();
    // Remembered for walks that open a sheet over this window and must activate it again once the
    // sheet has closed.
    stage.settings = window;
    return window;
}

SettingsClientsTab *clientsTab(Stage &stage, const QStringList &clients)
{
    // The clients are created before the window, so the tab can list them from the start.
    for (const QString &name : clients)
        ClientsStore::createClient(name);
    SettingsWindow *window = settings(stage, SettingsTab::clients);
    return window->findChild<SettingsClientsTab *>();
}

NewClientSheet *newClientByKey(Stage &stage)
{
    SettingsClientsTab *tab = clientsTab(stage, {u"Acme"_s, u"Globex"_s});
    tab->newClientButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tab->newClientButton(), Qt::Key_Space);
    // Looked up once, right after the key, so the sheet has to exist by the time the press has
    // been handled; only its activation is waited for.
    auto *sheet = tab->window()->findChild<NewClientSheet *>();
    [&] { QTRY_VERIFY(sheet && sheet->isActiveWindow()); }();
    return sheet;
}

const Walk sheetOpenedByKey = [](Stage &stage) { newClientByKey(stage); };

// Does not use newClientByKey, because that opens the sheet with Space and the point here is a
// sheet opened by the mouse, whose field gets the focus without a ring.
const Walk sheetOpenedByClick = [](Stage &stage) {
    SettingsClientsTab *tab = clientsTab(stage, {u"Acme"_s});
    QTest::mouseClick(tab->newClientButton(), Qt::LeftButton);
    QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow()->inherits("NewClientSheet"));
};

const Walk sheetClosedByEscape = [](Stage &stage) {
    NewClientSheet *sheet = newClientByKey(stage);
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTRY_VERIFY(!sheet->isVisible());
    activated(stage.settings);
};

const Walk clientCreatedByKeys = [](Stage &stage) {
    newClientByKey(stage);
    // No field is focused first: the sheet opens with the focus on the client name, so the typed
    // text lands there.
    QTest::keyClicks(focused(), u"Zephyr"_s);
    QTest::keyClick(focused(), Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    activated(stage.settings);
};

// Deletes the middle one of three clients. With Globex gone, Initech moves up from index 2 to
// index 1, and the expected "Edit Initech" puts the focus on the row that filled the gap, not on
// Acme above it.
const Walk clientDeleted = [](Stage &stage) {
    SettingsClientsTab *tab = clientsTab(stage, {u"Acme"_s, u"Globex"_s, u"Initech"_s});
    QTRY_COMPARE(tab->rows().size(), 3);
    tab->rows().at(1)->deleteButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Space);
    BrandAlert *alert = nullptr;
    QTRY_VERIFY((alert = qobject_cast<BrandAlert *>(QApplication::activeWindow())));
    // The last button is the one that confirms, as the drop from three rows to two below shows.
    QPushButton *remove = alert->buttons().last();
    remove->setFocus(Qt::TabFocusReason);
    QTest::keyClick(remove, Qt::Key_Space);
    QTRY_COMPARE(tab->rows().size(), 2);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    activated(stage.settings);
};

const Walk ctrlTab = [](Stage &stage) {
    SettingsWindow *window = settings(stage, SettingsTab::profile);
    // The key needs a widget to go to, so the window takes it when nothing has the focus. From the
    // profile tab this leads to Invoice Defaults, and the reverse walk below leads to About.
    QTest::keyClick(focused() ? focused() : window, Qt::Key_Tab, Qt::ControlModifier);
};

const Walk ctrlShiftTab = [](Stage &stage) {
    SettingsWindow *window = settings(stage, SettingsTab::profile);
    // As X11 spells it: Backtab with Shift still held.
    QTest::keyClick(focused() ? focused() : window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
};

// ---- New Client's swatches ----------------------------------------------------

const Walk tabToTheSwatches = [](Stage &stage) {
    newClientByKey(stage);
    QTest::keyClick(focused(), Qt::Key_Tab);
};

// One Tab enters the swatches at Amber and Right moves on to Blue. The arrow has to choose as well
// as move, both for the button itself and in the checked state a screen reader is told.
const Walk rightOnASwatch = [](Stage &stage) {
    newClientByKey(stage);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Right);
    QVERIFY(static_cast<ColorSwatchButton *>(focused())->isSelected());
    QVERIFY(QAccessible::queryAccessibleInterface(focused())->state().checked);
};

// The first Tab enters the swatches and the second leaves them for the contact name, so the whole
// group costs one stop.
const Walk tabPastTheSwatches = [](Stage &stage) {
    newClientByKey(stage);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
};

const Walk returnOnASwatchCreates = [](Stage &stage) {
    NewClientSheet *sheet = newClientByKey(stage);
    QTest::keyClicks(focused(), u"Zephyr"_s);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Right);
    QTest::keyClick(focused(), Qt::Key_Return);
    QTRY_VERIFY(!sheet->isVisible());
    // A closed sheet alone could also mean a cancelled one, so the store is asked whether Return
    // really created the client.
    QVERIFY(ClientsStore::loadAll().contains(u"Zephyr"_s));
    activated(stage.settings);
};

// ---- The other one-of-many choices --------------------------------------------

ContentView *tabScreen(Stage &stage, AppTab tab)
{
    [&] { QVERIFY(RealisticDataFolder::write(*stage.env, QDate(2025, 3, 14), 600)); }();
    auto *content = stage.own(std::make_unique<ContentView>(AppContext::process()));
    content->resize(1200, 800);
    shown(content);
    // The welcome dialog is only dismissed here. It may have taken the activation, which the main
    // window needs back before keys can reach the chosen tab.
    if (QDialog *welcome = content->prompt()) {
        welcome->reject();
        [&] { activated(content); }();
    }
    content->setSelected(tab);
    QCoreApplication::processEvents();
    return content;
}

const Walk rightOnAnInvoiceFilter = [](Stage &stage) {
    ContentView *content = tabScreen(stage, AppTab::invoices);
    QTRY_VERIFY(content->findChild<InvoicesView *>());
    InvoicesView *invoices = content->findChild<InvoicesView *>();
    // Qt does not move the focus to a hidden widget straight away, so the pill has to be visible
    // before setFocus().
    QTRY_VERIFY(invoices->pills().first()->isVisible());
    invoices->pills().first()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Right);
    QCOMPARE(focused(), invoices->pills().at(1));
    QVERIFY(invoices->pills().at(1)->isSelected());
    QVERIFY(QAccessible::queryAccessibleInterface(focused())->state().checked);
};

const Walk rightOnGroupBy = [](Stage &stage) {
    ContentView *content = tabScreen(stage, AppTab::dashboard);
    QTRY_VERIFY(content->findChild<GroupingSwitch *>());
    GroupingSwitch *grouping = content->findChild<GroupingSwitch *>();
    // Starts from the segment of the grouping in force instead of a fixed one; from Apps, Right
    // has to reach Projects.
    grouping->segment(grouping->grouping())->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Right);
};

OrbFieldView *orbs(Stage &stage)
{
    ContentView *content = tabScreen(stage, AppTab::dashboard);
    OrbFieldView *field = nullptr;
    [&] {
        // rightBetweenOrbs reads the orb at index 1, so at least two must be there before the
        // field is handed out.
        QTRY_VERIFY((field = content->findChild<OrbFieldView *>()) && field->orbIds().size() >= 2);
    }();
    return field;
}

const Walk tabIntoTheOrbs = [](Stage &stage) {
    OrbFieldView *field = orbs(stage);
    field->setFocus(Qt::TabFocusReason);
    // The field is focused as if by Tab, and that alone has to make its first orb the current one.
    QCOMPARE(OrbFieldKeys::current(field), field->orbIds().first());
};

const Walk rightBetweenOrbs = [](Stage &stage) {
    OrbFieldView *field = orbs(stage);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Right);
    QCOMPARE(OrbFieldKeys::current(field), field->orbIds().at(1));
};

const Walk returnOnAnOrb = [](Stage &stage) {
    OrbFieldView *field = orbs(stage);
    field->setFocus(Qt::TabFocusReason);
    // The spy starts after the focus is set, so it counts just what Return causes. The signal's
    // argument is an optional, and an empty one would not equal the first orb's id.
    QSignalSpy selected(field, &OrbFieldView::selectionRequested);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.constFirst().constFirst().value<std::optional<QString>>(), field->orbIds().first());
};

// ---- The sidebar and the lists --------------------------------------------------

SidebarRow *sidebarTab(Stage &stage, AppTab tab)
{
    ContentView *content = tabScreen(stage, tab);
    SidebarRow *row = content->sidebar()->row(tab);
    // The focus goes to the row of the tab that was just selected, which is the single stop the
    // sidebar's tabs offer.
    row->setFocus(Qt::TabFocusReason);
    return row;
}

const Walk tabFromTheSidebar = [](Stage &stage) {
    SidebarRow *row = sidebarTab(stage, AppTab::dashboard);
    QTest::keyClick(row, Qt::Key_Tab);
};

// Starts from Insights so that coming back shows which row is remembered: Shift+Tab has to land on
// the selected tab, not on Dashboard.
const Walk shiftTabIntoTheSidebar = [](Stage &stage) {
    SidebarRow *row = sidebarTab(stage, AppTab::insights);
    QTest::keyClick(row, Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
};

const Walk downInTheSidebar = [](Stage &stage) {
    SidebarRow *row = sidebarTab(stage, AppTab::dashboard);
    QTest::keyClick(row, Qt::Key_Down);
};

// The keyboard leaves a list with a current row behind; the row must not claim the focus.
template <typename View> QAbstractItemView *listOf(Stage &stage, AppTab tab)
{
    ContentView *content = tabScreen(stage, tab);
    View *view = nullptr;
    // Model and row count are checked in the same poll, as the list may fill after the screen
    // appears. More than two rows leave Down somewhere to go.
    [&] { QTRY_VERIFY((view = content->findChild<View *>()) && view->list()->model()
                      && view->list()->model()->rowCount() > 2); }();
    // Null means the wait above ran out. The failure is already recorded, so the callers just skip
    // their steps.
    return view ? view->list() : nullptr;
}

void tabOutOf(QAbstractItemView *list)
{
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    // Without a current row before Tab, the checks after it would prove nothing. That the row has
    // stopped claiming the focus is tested by walk(), which counts the claims in the window.
    QVERIFY(list->currentIndex().isValid());
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(focused() != list);
    QVERIFY(list->currentIndex().isValid()); // the row stays current for the detail beside it
}

const Walk tabOutOfTheArchive = [](Stage &stage) {
    if (QAbstractItemView *list = listOf<ArchiveView>(stage, AppTab::archive))
        tabOutOf(list);
};

const Walk tabOutOfTheInvoices = [](Stage &stage) {
    if (QAbstractItemView *list = listOf<InvoicesView>(stage, AppTab::invoices))
        tabOutOf(list);
};

// ---- The tray panel -----------------------------------------------------------

struct Tray : TrackerStatus::Setup, QObject
{
    FakeRunningApplications running;
    // The panel gets a context of its own here, not the shared one from AppContext::process(). It
    // is declared before the panel, which takes its tray services, and therefore outlives it.
    AppContext context;
    MenuBarMenu panel{context.trayServices()};
};

MenuBarMenu *trayPanel(Stage &stage)
{
    auto *tray = stage.own(std::make_unique<Tray>());
    tray->panel.popUp(QRect(600, 0, 24, 24));
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&tray->panel)); }();
    return &tray->panel;
}

const Walk downInTheTray = [](Stage &stage) {
    MenuBarMenu *panel = trayPanel(stage);
    QList<MenuBarPanelRow *> rows = panel->content()->findChildren<MenuBarPanelRow *>();
    // findChildren() also returns hidden rows, which the arrows cannot be expected to visit.
    // Without them, index 1 is the next row that Down should reach.
    rows.removeIf([](const MenuBarPanelRow *row) { return !row->isVisible(); });
    QTRY_COMPARE(focused(), rows.first());
    QTest::keyClick(focused(), Qt::Key_Down);
    QCOMPARE(focused(), rows.at(1));
};

const Walk returnInTheTray = [](Stage &stage) {
    MenuBarMenu *panel = trayPanel(stage);
    QSignalSpy settingsAsked(panel->content(), &MenuBarPanelContent::settingsClicked);
    // Moves down by name, so the walk does not depend on how many rows come first. After ten
    // presses it gives up, and the signal count below then fails if Settings… was not reached.
    for (int i = 0; i < 10 && focusName() != u"Settings…"_s; ++i)
        QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(settingsAsked.count(), 1);
};

const Walk escapeInTheTray = [](Stage &stage) {
    MenuBarMenu *panel = trayPanel(stage);
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTRY_VERIFY(!panel->isVisible());
    // The focus may be gone, lie outside the panel, or still be on a widget that was hidden along
    // with it; each of these counts as the panel having let go.
    QVERIFY(!focused() || !panel->isAncestorOf(focused()) || !focused()->isVisible());
};

} // namespace

// addColumn and QFETCH pass the function through Qt's meta-type system, which this makes it known
// to.
Q_DECLARE_METATYPE(Walk)

// Each row walks a real screen by keyboard (or, where it says so, by mouse) and
// says where the focus must be and whether its ring shows.
class TestKeyboardWalk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void walk_data();
    void walk();

private:
    FakeUserServices m_services; // the welcome wizard asks about the agent
};

void TestKeyboardWalk::initTestCase()
{
    // walk() reads both accessible names and the ring, so both are set up once, before the first
    // row runs.
    QAccessible::setActive(true);
    FocusRing::follow(); // as the program does at launch
    ViewportAccessible::install();
}

void TestKeyboardWalk::walk_data()
{
    QTest::addColumn<Walk>("walk");
    QTest::addColumn<QString>("focus"); // the accessible name of where the focus is
    // What FocusRing::shows() must return for the focused widget. True also demands that something
    // has the focus at all.
    QTest::addColumn<bool>("ring");

    // The undo toast gives back the focus it took.
    QTest::newRow("toast leaves while Undo has the focus") << toastLeavesWhileUndoHasFocus << u"Unassigned sessions"_s << true;
    QTest::newRow("Space on Undo") << undoPressedByKey << u"Unassigned sessions"_s << true;
    QTest::newRow("click on Undo") << undoClicked << u"Unassigned sessions"_s << false;
    // Focus the program places shows the ring after a key, never after a click.
    QTest::newRow("New Client opened by Space") << sheetOpenedByKey << u"Client name"_s << true;
    QTest::newRow("New Client opened by a click") << sheetOpenedByClick << u"Client name"_s << false;
    QTest::newRow("New Client closed by Escape") << sheetClosedByEscape << u"New client"_s << true;
    // After an action, the focus is where the next step starts.
    QTest::newRow("client created by keys") << clientCreatedByKeys << u"Edit Zephyr"_s << true;
    QTest::newRow("client deleted by keys") << clientDeleted << u"Edit Initech"_s << true;
    // Settings tabs, both directions, the focus on the tab shown.
    QTest::newRow("Ctrl+Tab") << ctrlTab << u"Invoice Defaults"_s << true;
    QTest::newRow("Ctrl+Shift+Tab") << ctrlShiftTab << u"About"_s << true;
    // One-of-many choices: one Tab stop, the arrows choose.
    QTest::newRow("Tab from Client name") << tabToTheSwatches << u"Amber"_s << true;
    QTest::newRow("Right on a swatch") << rightOnASwatch << u"Blue"_s << true;
    QTest::newRow("Tab past the swatches") << tabPastTheSwatches << u"Contact name"_s << true;
    QTest::newRow("Return on a swatch creates") << returnOnASwatchCreates << u"Edit Zephyr"_s << true;
    // The brackets keep walk() from comparing the name; the walk itself checks that the second
    // pill has the focus and is selected.
    QTest::newRow("Right on an Invoices filter") << rightOnAnInvoiceFilter << u"(Unpaid)"_s << true;
    QTest::newRow("Right on Apps") << rightOnGroupBy << u"Projects"_s << true;
    // The board's chart is one stop with the arrows inside.
    QTest::newRow("Tab from the chart") << tabFromTheChart << u"(not a chart row)"_s << true;
    QTest::newRow("Down in the chart") << downInTheChart << u"(second chart row)"_s << true;
    QTest::newRow("Tab from Show timeline") << tabIntoTheColumns << u"(the first card)"_s << true;
    QTest::newRow("Tab through the open timeline") << tabIntoTheOpenTimeline << u"(the first card)"_s << true;
    // Orbs and the tray panel.
    QTest::newRow("Tab into the orbs") << tabIntoTheOrbs << u"(first orb)"_s << true;
    QTest::newRow("Right between orbs") << rightBetweenOrbs << u"(second orb)"_s << true;
    QTest::newRow("Return on an orb") << returnOnAnOrb << u"(first orb)"_s << true;
    QTest::newRow("Down in the tray panel") << downInTheTray << u"(second row)"_s << true;
    QTest::newRow("Return in the tray panel") << returnInTheTray << u"Settings…"_s << true;
    // The sidebar's tabs are one stop, the arrows choose.
    QTest::newRow("Tab from the sidebar's tab") << tabFromTheSidebar << u"Settings"_s << true;
    QTest::newRow("Shift+Tab back into the sidebar") << shiftTabIntoTheSidebar << u"Insights"_s << true;
    QTest::newRow("Down in the sidebar") << downInTheSidebar << u"Insights"_s << true;
    // A list left by Tab keeps its current row, which no longer says it has the focus.
    QTest::newRow("Tab out of the Archive's list") << tabOutOfTheArchive << u"(past the list)"_s << true;
    QTest::newRow("Tab out of the Invoices list") << tabOutOfTheInvoices << u"(past the list)"_s << true;
    QTest::newRow("Escape in the tray panel") << escapeInTheTray << u"(panel closed)"_s << false; // nothing of the panel keeps it
}

void TestKeyboardWalk::walk()
{
    QFETCH(Walk, walk);
    QFETCH(QString, focus);
    QFETCH(bool, ring);
    // Made anew for each row, so its screens go when the row ends and the next row starts without
    // them.
    Stage stage;
    walk(stage);
    // A failed check inside a walk returns only from the walk or one of its helpers. Stopping here
    // keeps the checks below from reporting a focus that was never properly set up.
    if (QTest::currentTestFailed())
        return;
    // Polled, because the focus may arrive after the walk has returned, for instance once a
    // closing sheet has given it back.
    if (!focus.startsWith(u'(')) // a name the walk itself cannot know is checked there
        QTRY_COMPARE(focusName(), focus);
    QWidget *now = focused();
    // Having no focus at all is accepted only in rows that expect no ring.
    QVERIFY(now || !ring);
    // A hidden widget can still be the focus widget, as after Escape in the tray panel. Its ring
    // and the claims in its window are then left unchecked.
    if (now && now->isVisible()) {
        QCOMPARE(FocusRing::shows(now), ring);
        const QStringList claimed = FocusedObjects::in(now->window());
        QVERIFY2(claimed.size() <= 1, qPrintable(claimed.join(u", ")));
    }
}

QTEST_MAIN(TestKeyboardWalk)
#include "tst_keyboard_walk.moc"
