/*
 * Drives the whole archive tab against a data folder of its own: a test writes the JSON files,
 * builds a Screen over them, then acts through the search field, row menus, delete alert, mouse or
 * keys. Results are checked on three sides: the texts and rows on show, the selection in
 * ArchiveData, and the bytes on disk. The folder has to be written before the Screen is made.
 * Later tests cover focus, appearance, paint time and the width of the duration column.
 */
#include "archive/ArchiveListModel.h"
#include "archive/ArchiveLogDelegate.h"
#include "archive/ArchiveLogDetail.h"
#include "archive/ArchiveRowDelegate.h"
#include "archive/ArchiveSearchBar.h"
#include "archive/ArchiveSessionCard.h"
#include "archive/ArchiveTexts.h"
#include "archive/ArchiveView.h"
#include "data/DataChangeBus.h"
#include "kit/BrandAlert.h"
#include "kit/EmptyStateView.h"
#include "kit/FocusRing.h"
#include "kit/TabSwitchBus.h"
#include "models/ArchiveData.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"
#include "support-ui/AccessibleEvents.h"
#include "support-ui/Screenshots.h"
#include "support/InPlaceLogs.h"
#include "support/RealisticDataFolder.h"
#include "support/TestAppearance.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Reel: bundled in "May invoice", 1 of 2 billed (partial). Promo: live. Teaser: live, undated.
const QByteArray kLog = R"({"sessions": [
  {"project": "Reel", "app": "Premiere Pro", "date": "2025-03-14", "duration": 3600, "billed": true},
  {"project": "Reel", "app": "After Effects", "date": "2025-03-10", "duration": 1800},
  {"project": "Promo", "app": "DaVinci Resolve", "date": "2025-03-12", "duration": 600},
  {"project": "Teaser", "app": "Photoshop", "duration": 59}
]})";

// Separators turn into "|", so one list comparison covers the titles, their order and their
// grouping.
QStringList menuTitles(QMenu *menu)
{
    QStringList out;
    for (QAction *action : menu->actions())
        out << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return out;
}

// Matches the whole title, arrow or ellipsis included, and gives null when there is none. Callers
// trigger the result straight away, so a reworded title has to be changed in the tests too.
QAction *menuAction(QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

// Takes the files in a fixed order, so two snapshots can be compared as plain lists to show that
// an action left these four untouched.
QStringList dataFiles(const TestEnvironment &env)
{
    QStringList out;
    for (const QString &name : QStringList{"sessions.json", "projects.json", "v2_client_drafts.json",
                                "v2_hidden_archive_sessions.json"})
        out << QString::fromUtf8(env.readDataFile(name));
    return out;
}

// Finds the button by its visible text. When no text matches, nothing is clicked, and the checks
// that follow in the test have to notice.
void clickButton(BrandAlert *alert, const QString &text)
{
    for (QAbstractButton *button : alert->buttons()) {
        if (button->text() == text)
            button->click();
    }
}

// Members are built from top to bottom and destroyed in reverse. The view is handed data, changes
// and tabs, and data is handed logs, so the view has to stay last and logs ahead of data.
struct Screen
{
    InPlaceLogs logs;
    ArchiveData data{logs};
    DataChangeBus changes;
    TabSwitchBus tabs;
    ArchiveView view{data, changes, tabs};

    Screen()
    {
        // Shown at the first pane size, so that row rectangles, clicks and focus have a real
        // layout to work on.
        view.resize(Screenshots::paneSizes().constFirst());
        view.show();
    }
    // Gives -1 for a name that the list does not show.
    int rowOf(const QString &name) const { return view.rows()->rowOf(name); }
    // QLineEdit emits textEdited for a user's typing but not for setText, so the signal is sent by
    // hand after the text is in place.
    void type(const QString &text)
    {
        view.searchBar()->field()->setText(text);
        Q_EMIT view.searchBar()->field()->textEdited(text);
    }
};

// Reel is in a bundle and in a client draft, Promo in the draft alone, and Teaser in neither. Call
// it before building a Screen.
void writeFixture(const TestEnvironment &env)
{
    env.writeDataFile("sessions.json", kLog);
    env.writeDataFile("projects.json", R"({"May invoice": ["Reel"]})");
    env.writeDataFile("v2_client_drafts.json", R"({"Acme": ["Reel", "Promo"]})");
}

} // namespace

class TestArchiveView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyLog();
    void detailRowShowsTheWholeDuration_data();
    void detailRowShowsTheWholeDuration();
    void searchCountsAndClears();
    void menusFollowTheState();
    void viewInProjectsChangesNoFile();
    void deleteAlertCancelledChangesNothing();
    void deleteAlertDeletes();
    void deletingARowSelectsTheOneAfterIt();
    void failedActionKeepsTheList();
    void echoKeepsSelectionAndSearch();
    void cardIsDrawnInTheOppositeAppearance();
    void detailShowsTheSelectedSession();
    void keysMoveTheSelectionAndOpenItsMenu();
    void selectionMovedElsewhereIsNoFocusForAReader();
    void thousandsOfRowsPaintQuickly();
    void screenshots();
};

void TestArchiveView::emptyLog()
{
    TestEnvironment env;
    Screen screen;
    QCOMPARE(screen.view.countText(), QStringLiteral("0 sessions"));
    QCOMPARE(screen.view.emptyListText(), QStringLiteral("No sessions on disk yet."));
    QCOMPARE(screen.view.emptyListSymbol(), QStringLiteral("archivebox"));
    // With no sessions there is nothing to select, so the detail side shows its placeholder in
    // place of a card.
    QVERIFY(!screen.view.detail()->showsCard());
    QCOMPARE(screen.view.detail()->placeholder()->text(), QStringLiteral("Select a session to see its logs."));
}

void TestArchiveView::searchCountsAndClears()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    QCOMPARE(screen.view.countText(), QStringLiteral("3 sessions"));
    // isVisibleTo asks about the button's own state relative to the view, so the answer does not
    // hang on the window being on screen yet.
    QVERIFY(!screen.view.searchBar()->clearButton()->isVisibleTo(&screen.view));

    // Blanks count as a search in the count line and bring up the clear button, but they filter
    // nothing out: all 3 rows stay.
    screen.type(QStringLiteral("  "));
    QCOMPARE(screen.view.countText(), QStringLiteral("3 sessions \u00B7 matching \"  \""));
    QVERIFY(screen.view.searchBar()->clearButton()->isVisibleTo(&screen.view));
    QCOMPARE(screen.view.rows()->rowCount(), 3);

    screen.type(QStringLiteral("zzz"));
    QCOMPARE(screen.view.countText(), QStringLiteral("0 sessions \u00B7 matching \"zzz\""));
    QCOMPARE(screen.view.emptyListText(), QStringLiteral("No sessions match that search."));
    QCOMPARE(screen.view.emptyListSymbol(), QStringLiteral("magnifyingglass"));
    QVERIFY(screen.view.detail()->showsCard()); // the selection outlives the search

    // Qt reports a focus widget only for an active window, so the focus check at the end needs
    // this wait.
    screen.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen.view));
    QTest::mouseClick(screen.view.searchBar()->clearButton(), Qt::LeftButton);
    QCOMPARE(screen.data.search(), QString());
    QCOMPARE(screen.view.searchBar()->text(), QString());
    QCOMPARE(screen.view.rows()->rowCount(), 3);
    QCOMPARE(screen.view.countText(), QStringLiteral("3 sessions"));
    QCOMPARE(QApplication::focusWidget(), screen.view.searchBar()->field());
}

void TestArchiveView::menusFollowTheState()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    // The caller owns the menu that contextMenuForRow returns, hence the unique_ptr.
    std::unique_ptr<QMenu> live(screen.view.contextMenuForRow(screen.rowOf("Promo")));
    // Promo is live, so there is nothing to restore and that entry is left out. Reel, with 1 of 2
    // logs billed, gets it.
    QCOMPARE(menuTitles(live.get()),
             (QStringList{"View in Projects \u2192", "|", "Clear from list", "Delete session\u2026"}));
    std::unique_ptr<QMenu> partial(screen.view.contextMenuForRow(screen.rowOf("Reel")));
    QCOMPARE(menuTitles(partial.get()), (QStringList{"View in Projects \u2192", "Restore to Projects", "|",
                                                     "Clear from list", "Delete session\u2026"}));

    menuAction(partial.get(), "Restore to Projects")->trigger();
    // Restoring makes the partly billed session live and leaves it selected.
    QCOMPARE(screen.data.group("Reel")->state, PipelineState::live);
    QCOMPARE(screen.data.selectedKey(), std::optional<QString>("Reel"));

    std::unique_ptr<QMenu> promo(screen.view.contextMenuForRow(screen.rowOf("Promo")));
    menuAction(promo.get(), "Clear from list")->trigger();
    // Clearing takes the row out of the list and writes the name to the hidden list on disk.
    QCOMPARE(screen.rowOf("Promo"), -1);
    QCOMPARE(env.readDataFile("v2_hidden_archive_sessions.json"), QByteArray(R"(["Promo"])"));
}

void TestArchiveView::viewInProjectsChangesNoFile()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    QList<AppTab> sent;
    QObject listener;
    // The listener collects each tab sent, so the comparison below also fails if the switch is
    // sent twice.
    screen.tabs.listen(&listener, [&](AppTab tab) { sent << tab; });
    const QStringList before = dataFiles(env);
    std::unique_ptr<QMenu> menu(screen.view.contextMenuForRow(0));
    menuAction(menu.get(), "View in Projects \u2192")->trigger();
    // Retries while events run, so the test does not depend on the switch arriving within the
    // trigger call.
    QTRY_COMPARE(sent, QList<AppTab>{AppTab::projects});
    QCOMPARE(dataFiles(env), before);
}

void TestArchiveView::deleteAlertCancelledChangesNothing()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    const QStringList before = dataFiles(env);
    // Both ways of backing out run on the same screen, so the second pass also shows that the
    // alert can be opened again after a cancel.
    for (const bool escape : {false, true}) {
        screen.view.askToDelete(*screen.data.group("Reel"));
        BrandAlert *alert = screen.view.deleteAlert();
        QVERIFY(alert);
        QVERIFY(screen.view.deleteTarget());
        QCOMPARE(alert->title(), QStringLiteral("Delete this session?"));
        if (escape)
            QTest::keyClick(alert, Qt::Key_Escape);
        else
            clickButton(alert, QStringLiteral("Cancel"));
        // The alert may need a turn of the event loop to go away, so this waits. The delete target
        // must be gone with it, or a later confirmation could act on an old session.
        QTRY_VERIFY(!screen.view.deleteAlert());
        QVERIFY(!screen.view.deleteTarget());
        QCOMPARE(dataFiles(env), before);
    }
}

void TestArchiveView::deleteAlertDeletes()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    screen.view.askToDelete(*screen.data.group("Reel"));
    BrandAlert *alert = screen.view.deleteAlert();
    // The figures come from the fixture: 3600 + 1800 seconds is 5400, or 1h 30m, over 2 logs.
    QCOMPARE(alert->message(),
             QStringLiteral("\u201CReel\u201D and every log under it (1h 30m, 2 logs) will be removed from disk. "
                            "Bundle and draft references are stripped too. This can't be undone."));
    clickButton(alert, QStringLiteral("Delete"));
    QTRY_VERIFY(!screen.view.deleteAlert());
    QVERIFY(!screen.view.deleteTarget());
    QVERIFY(!screen.data.group("Reel"));
    // Reel was the first row, so the selection passes to Promo, the row that moves up into its
    // place.
    QCOMPARE(screen.data.selectedKey(), std::optional<QString>("Promo"));
    QVERIFY(!env.readDataFile("sessions.json").contains("Reel"));
    QCOMPARE(screen.view.failure(), QString());
}

// The keyboard goes on from the deleted row's place, not from the top of the list.
void TestArchiveView::deletingARowSelectsTheOneAfterIt()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    // Waits until the data reports ready before relying on row numbers.
    QTRY_VERIFY(screen.data.ready());
    QCOMPARE(screen.rowOf("Promo"), 1);
    // Promo is the middle row of three. Falling back to the top would select Reel, so this case
    // tells the two behaviours apart.
    screen.data.setSelectedKey(QStringLiteral("Promo"));
    screen.view.askToDelete(*screen.data.group("Promo"));
    clickButton(screen.view.deleteAlert(), QStringLiteral("Delete"));
    QTRY_VERIFY(!screen.data.group("Promo"));
    QCOMPARE(screen.data.selectedKey(), std::optional<QString>("Teaser"));
    // Teaser has moved up from row 2 to row 1, the place that Promo left.
    QCOMPARE(screen.view.rows()->rowOf("Teaser"), 1);
}

void TestArchiveView::failedActionKeepsTheList()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    // A search is active during the failure, so the checks can show that neither the search text
    // nor the row is lost.
    screen.type(QStringLiteral("pro"));
    const QStringList before = dataFiles(env);
    {
        // The fault lasts as long as this object, so the block keeps it to the one action and the
        // checks below run without it.
        WriteFault fault;
        std::unique_ptr<QMenu> menu(screen.view.contextMenuForRow(screen.rowOf("Promo")));
        menuAction(menu.get(), "Clear from list")->trigger();
    }
    QVERIFY(!screen.view.failure().isEmpty());
    QVERIFY(screen.rowOf("Promo") >= 0);
    QCOMPARE(screen.data.search(), QStringLiteral("pro"));
    QCOMPARE(dataFiles(env), before);

    // The alert is opened before the fault starts, so that only the confirmed delete meets the
    // refused write.
    screen.view.askToDelete(*screen.data.group("Reel"));
    {
        WriteFault fault;
        clickButton(screen.view.deleteAlert(), QStringLiteral("Delete"));
    }
    // The message names the file that refused the write. The snapshot below then checks that the
    // other files did not change either, so a delete is not left half done.
    QCOMPARE(screen.view.failure(), QStringLiteral("Couldn't save projects.json: the disk refused the write. Nothing was changed."));
    QVERIFY(screen.data.group("Reel"));
    QCOMPARE(dataFiles(env), before);
}

void TestArchiveView::echoKeepsSelectionAndSearch()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    // An item view takes its mouse events on the viewport, and visualRect is in viewport
    // coordinates, so both have to be used together.
    QTest::mouseClick(screen.view.list()->viewport(), Qt::LeftButton, {},
                      screen.view.list()->visualRect(screen.view.rows()->index(screen.rowOf("Teaser"))).center());
    QCOMPARE(screen.data.selectedKey(), std::optional<QString>("Teaser"));
    // Teaser has no "re" in its name or its app, so the selected session lies outside the search
    // when the echo comes.
    screen.type(QStringLiteral("re"));
    std::unique_ptr<QMenu> menu(screen.view.contextMenuForRow(screen.rowOf("Reel")));
    menuAction(menu.get(), "Restore to Projects")->trigger();
    // The spy starts after the menu action, so it counts only what the echo causes.
    QSignalSpy selection(&screen.data, &ArchiveData::selectionChanged);
    Q_EMIT screen.changes.dataChanged(); // the echo of the action's own write
    QCOMPARE(selection.size(), 0);
    QCOMPARE(screen.data.selectedKey(), std::optional<QString>("Teaser"));
    QCOMPARE(screen.view.searchBar()->text(), QStringLiteral("re"));
    QCOMPARE(screen.view.detail()->card()->headerTexts().at(0), QStringLiteral("Teaser"));
}

void TestArchiveView::cardIsDrawnInTheOppositeAppearance()
{
    TestEnvironment env;
    writeFixture(env);
    for (const bool dark : {true, false}) {
        // The appearance is forced before the Screen is built, so the widgets start out in it.
        testAppearance().setForced(dark ? Appearance::dark : Appearance::light);
        Screen screen;
        const ArchiveSessionCard *card = screen.view.detail()->card();
        // The panel colour is looked up through the card: white while the app is dark, and near
        // black while it is light.
        QCOMPARE(BrandColor::panel().in(card), QColor(dark ? "#FFFFFF" : "#1E1E24"));
        if (dark) {
            QCOMPARE(BrandColor::text().in(card), QColor("#1C1C1E"));
            // The detail area around the card stays with the app's dark look; only the card is
            // turned over.
            QCOMPARE(BrandColor::bg().in(screen.view.detail()), QColor("#18181C"));
        }
        // The placeholder keeps the window's own appearance.
        QCOMPARE(AppAppearance::at(screen.view.detail()->placeholder()), dark ? Appearance::dark : Appearance::light);
    }
    // A switch while the screen is up turns the card over too.
    testAppearance().setForced(Appearance::dark);
    Screen screen;
    testAppearance().setForced(Appearance::light);
    screen.view.detail()->card()->grab(); // the window repaints after a switch
    QCOMPARE(AppAppearance::at(screen.view.detail()->card()), Appearance::dark);
    // The forced appearance is shared by the whole test program, so it is lifted here for the
    // tests that follow.
    testAppearance().setForced(std::nullopt);
}

void TestArchiveView::detailShowsTheSelectedSession()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    screen.data.setSelectedKey(QStringLiteral("Reel"));
    const ArchiveSessionCard *card = screen.view.detail()->card();
    // The header reads name, subtitle, total and state. One billed log of two gives both "1
    // billed" and "Partially billed".
    QCOMPARE(card->headerTexts(), (QStringList{"Reel", "2 logs \u00B7 1 billed \u00B7 in May invoice", "1h 30m",
                                              "Partially billed"}));
    QCOMPARE(card->footerTotal(), QStringLiteral("1h 30m"));
    QCOMPARE(card->logList()->model()->rowCount(), 2);
    // The newer log comes first, and a row's text joins date, app and duration, which gives list
    // rows a readable text of their own.
    QCOMPARE(card->logList()->model()->index(0, 0).data().toString(), QStringLiteral("2025-03-14 Premiere Pro 1h 00m"));
}

// A keyboard user reaches the list with Tab and walks it with the arrows: the
// detail follows the current row, which is the one that shows the mark and the
// one the menu keys act on.
void TestArchiveView::keysMoveTheSelectionAndOpenItsMenu()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    RowListView *list = screen.view.list();
    // Names are read from the model by row, so the test does not depend on how the fixture is
    // sorted.
    const auto nameAt = [&](int row) { return screen.view.rows()->group(row).name; };
    screen.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen.view));
    // The reason matters: focus that arrives by Tab shows the ring, while the mouse click further
    // down must not.
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(FocusRing::shows(list));

    screen.data.setSelectedKey(nameAt(0));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(screen.data.selectedKey(), std::optional<QString>(nameAt(1)));
    QCOMPARE(screen.view.detail()->card()->headerTexts().at(0), nameAt(1));
    QCOMPARE(list->currentIndex().row(), 1);
    // One step down and one back up must end on row 1 again, which checks both directions with the
    // detail following.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(screen.data.selectedKey(), std::optional<QString>(nameAt(1)));
    QCOMPARE(screen.view.detail()->card()->headerTexts().at(0), nameAt(1));

    // A selection made elsewhere moves the current row with it.
    screen.data.setSelectedKey(nameAt(2));
    QCOMPARE(list->currentIndex().row(), 2);
    // Home goes to the first row, and Space must leave that row selected.
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(screen.data.selectedKey(), std::optional<QString>(nameAt(0)));

    // The menu can be asked for in two ways, by Shift+F10 and by a context menu event with the
    // keyboard as its reason. Both must open the menu of the current row, row 0 after Home.
    for (const bool shiftF10 : {true, false}) {
        if (shiftF10) {
            QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            // The event is sent directly, with a position inside the list. The position must not
            // decide the row, since a keyboard request is about the current one.
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1), list->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(list, &menuKey);
        }
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // A second menu built for row 0 gives the expected titles, so the test need not repeat
        // them.
        std::unique_ptr<QMenu> expected(screen.view.contextMenuForRow(0));
        QCOMPARE(menuTitles(menu), menuTitles(expected.get()));
        menu->close();
        // The first menu has to be gone before the next pass, or activePopupWidget could return it
        // again.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // A click moves the selection too, and leaves no ring behind.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(screen.view.rows()->index(2)).center());
    QCOMPARE(screen.data.selectedKey(), std::optional<QString>(nameAt(2)));
    // The list keeps the focus after the click but hides the ring; the next arrow key brings the
    // ring back.
    QVERIFY(list->hasFocus());
    QVERIFY(!FocusRing::shows(list));
    QTest::keyClick(list, Qt::Key_Up);
    QVERIFY(FocusRing::shows(list));
    QCOMPARE(screen.data.selectedKey(), std::optional<QString>(nameAt(1)));
}

// The search field keeps the keyboard while the selection moves the list's current
// row: a reader hears of a row only when the keyboard enters the list, of that row.
void TestArchiveView::selectionMovedElsewhereIsNoFocusForAReader()
{
    TestEnvironment env;
    writeFixture(env);
    Screen screen;
    RowListView *list = screen.view.list();
    screen.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen.view));
    // The keyboard starts in the search field, and the recorder is created afterwards, so the
    // checks are about what happens from here on.
    screen.view.searchBar()->field()->setFocus(Qt::TabFocusReason);
    AccessibleEvents events;
    // Keeps the focus events sent for the list and returns their child numbers, which are rows
    // here. Focus events of other widgets are passed over.
    const auto rowsTold = [&events, list] {
        QList<int> rows;
        for (const AccessibleEvents::Event &event : events.of(QAccessible::Focus)) {
            if (event.object == list)
                rows << event.child;
        }
        return rows;
    };

    screen.data.setSelectedKey(screen.view.rows()->group(2).name);
    // The current row does move, so the empty list below shows that the move was kept quiet and
    // not that nothing happened.
    QCOMPARE(list->currentIndex().row(), 2);
    QCOMPARE(rowsTold(), QList<int>());

    list->setFocus(Qt::TabFocusReason);
    // Entering the list must announce row 2, the current one, and not the first row.
    QTRY_COMPARE(events.of(QAccessible::Focus).last().child, 2);
    QCOMPARE(events.of(QAccessible::Focus).last().object, list);
}

// The list paints only the rows in view: a page costs the same with 5,000 sessions,
// and a session of 10,000 logs opens its card as fast as a small one.
void TestArchiveView::thousandsOfRowsPaintQuickly()
{
    TestEnvironment env;
    QByteArray rows;
    // The first 5000 rows each have a name of their own and the other 10000 share "Big", which
    // makes 5001 sessions.
    for (int i = 0; i < 15000; ++i) {
        const QString project = i < 5000 ? QStringLiteral("Session %1").arg(i) : QStringLiteral("Big");
        // The day is 1 + i % 28, so it stays between 01 and 28 and is valid in January. The
        // leading comma is left out for the first row alone, which keeps the JSON array well
        // formed.
        rows += QStringLiteral(R"(%1{"project": "%2", "app": "Premiere Pro", "date": "2025-01-%3", "duration": %4})")
                    .arg(i ? "," : "", project)
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(60 * i)
                    .toUtf8();
    }
    env.writeDataFile("sessions.json", "{\"sessions\": [" + rows + "]}");
    Screen screen;
    QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
    QCOMPARE(screen.view.rows()->rowCount(), 5001);

    QElapsedTimer timer;
    timer.start();
    // repaint draws at once, whereas update would merge requests and leave the painting outside
    // the measured time.
    for (int page = 0; page < 20; ++page) {
        screen.view.list()->verticalScrollBar()->setValue(page * 600);
        screen.view.list()->viewport()->repaint();
    }
    const qint64 pagesMs = timer.elapsed();

    timer.restart();
    // Measures the selection together with the painting of the card and its log list, so building
    // the 10,000-log model counts too.
    screen.data.setSelectedKey(QStringLiteral("Big"));
    screen.view.detail()->card()->repaint();
    screen.view.detail()->card()->logList()->viewport()->repaint();
    const qint64 selectMs = timer.elapsed();
    QCOMPARE(screen.view.detail()->card()->logList()->model()->rowCount(), 10000);
    qInfo("20 scrolled pages of the list painted in %lld ms; a 10,000-log card shown in %lld ms",
          static_cast<long long>(pagesMs), static_cast<long long>(selectMs));
    // Generous bounds for a loaded machine; the figures printed are what to watch.
    QVERIFY(pagesMs < 20 * 16 * 4);
    // The bound is 64 ms for one card, the same as each of the 20 pages gets from the 1280 ms
    // above.
    QVERIFY(selectMs < 16 * 4);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the tab light and dark, at the window's
// first size and at its minimum, over a year of realistic sessions.
void TestArchiveView::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    TestEnvironment env;
    QVERIFY(RealisticDataFolder::write(env, QDate(2025, 8, 1)));
    Screenshots::inBothAppearances([&](const QString &scheme) {
        for (const QSize &size : Screenshots::paneSizes()) {
            // A new Screen for each size keeps scroll position, selection and hover from carrying
            // over into the next picture.
            Screen screen;
            screen.view.resize(size);
            QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
            // Puts the pointer over the third row, so the picture is taken with the mouse resting
            // on a row.
            QTest::mouseMove(screen.view.list()->viewport(),
                             screen.view.list()->visualRect(screen.view.rows()->index(2)).center());
            // The name carries the width alone, so two pane sizes of equal width would share a
            // name.
            Screenshots::save(&screen.view, QStringLiteral("archive-%1").arg(size.width()), scheme);
        }
    });
}

// Seconds are dropped, not rounded: 3599999 is 999 hours and 3599 seconds, shown as 59m. Division
// goes towards zero, so a negative duration has a minus sign on both parts. The 18-digit cases
// still fit a qint64.
void TestArchiveView::detailRowShowsTheWholeDuration_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("a minute") << qint64(60) << "0h 01m";
    QTest::newRow("999 hours") << qint64(3599999) << "999h 59m";
    QTest::newRow("18 digits") << qint64(999999999999999999) << "277777777777777h 46m";
    QTest::newRow("18 digits below zero") << qint64(-999999999999999999) << "-277777777777777h -46m";
}

// The duration is the figure a detail row is read for: never cut, right-aligned in a
// column shared by every ordinary row.
void TestArchiveView::detailRowShowsTheWholeDuration()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    LogRow row;
    row.duration = seconds;
    QCOMPARE(ArchiveTexts::logDuration(row), text);
    // The row's inner area ends at x = 16 + 560 = 576, and the duration box has to end there
    // however wide its text is.
    const QRectF inner(16, 9, 560, 20);
    const QRectF box = ArchiveLogDelegate::durationBox(inner, text);
    QCOMPARE(box.right(), inner.right());
    QVERIFY(box.width() >= QFontMetricsF(BrandFont::bodyBold()).horizontalAdvance(text));
    const QRectF ordinary = ArchiveLogDelegate::durationBox(inner, QStringLiteral("0h 01m"));
    // Texts of up to 8 characters, such as "999h 59m", share one column width. A longer one gets a
    // wider box, which grows to the left because the right edge is fixed.
    QCOMPARE(box.width() == ordinary.width(), text.size() <= 8);
}

QTEST_MAIN(TestArchiveView)
#include "tst_archive_view.moc"
