#include "kit/ScreenPlaceholder.h"
#include "shell/AppContext.h"
#include "kit/SettingsNavigator.h"
#include "shell/SettingsToolbar.h"
#include "shell/SettingsPages.h"
#include "shell/SettingsView.h"
#include "style/AppAppearance.h"
#include "support/FakeNotificationCenter.h"
#include "support/FakeUserServices.h"
#include "shell/MainWindow.h"
#include "shell/SettingsWindow.h"
#include "style/BrandColor.h"
#include "shell/FeedUpdater.h"
#include "support/RealisticDataFolder.h"
#include "support/TestEnvironment.h"
#include "support-ui/AccessibleEvents.h"
#include "support-ui/Screenshots.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QScrollBar>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// The Settings frame with stand-in pages: the shown tab is the navigator's
// selection both ways, one window serves every request, and no tab resizes it.
class TestSettingsWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row.
    void init();
    void followsAndWritesTheSelection();
    void onePageEachFixedSize();
    void showOnSwitchesTheOpenWindow();
    void sameBackdropAsTheMainWindow();
    void escapeClosesAndTheWindowIsNamed();
    void tabsArePageTabsAndCtrlTabSteps();
    void aNewTitleIsAnnounced();
    void tabRowIsEnteredOnTheShownTab_data();
    void tabRowIsEnteredOnTheShownTab();
    void screenshots();

private:
    static SettingsView::PageFactory pages(QList<SettingsTab> *built = nullptr)
    {
        return [built](SettingsTab tab) -> QWidget * {
            if (built)
                built->append(tab);
            // A page that would like to be far larger than the window.
            auto *page = new ScreenPlaceholder(SettingsTabInfo::title(tab));
            // The minimum is small enough to fit the window while the page's own size, 900 by
            // 1400, is not. A frame that took its size from the page would grow past 560 by 520.
            page->setMinimumSize(200, 200);
            page->resize(900, 1400);
            return page;
        };
    }
};

void TestSettingsWindow::init()
{
    // The selection outlives a test: one that ends on Tracking would otherwise start the next one
    // there.
    AppContext::process().settingsNavigator.setSelection(SettingsTab::profile);
}

void TestSettingsWindow::followsAndWritesTheSelection()
{
    SettingsNavigator &nav = AppContext::process().settingsNavigator;
    // Set before the view exists, so the view has to read the current selection when it is built
    // and not only follow later changes.
    nav.setSelection(SettingsTab::appearance);
    SettingsView view(nav, pages());
    QCOMPARE(view.shown(), SettingsTab::appearance);
    QVERIFY(view.toolbar()->button(SettingsTab::appearance)->isChecked());

    // From the navigator to the view: the new button is checked and the old one must be let go.
    nav.setSelection(SettingsTab::tracking);
    QCOMPARE(view.shown(), SettingsTab::tracking);
    QVERIFY(view.toolbar()->button(SettingsTab::tracking)->isChecked());
    QVERIFY(!view.toolbar()->button(SettingsTab::appearance)->isChecked());

    // A click writes the navigator once; a click on the shown tab writes nothing.
    QSignalSpy changed(&nav, &SettingsNavigator::selectionChanged);
    // The other direction, from the view to the navigator. The spy sees one change for the first
    // click, and the count still stands at 1 after the second.
    view.toolbar()->button(SettingsTab::about)->click();
    QCOMPARE(nav.selection(), SettingsTab::about);
    QCOMPARE(changed.count(), 1);
    view.toolbar()->button(SettingsTab::about)->click();
    QCOMPARE(changed.count(), 1);
    QVERIFY(view.toolbar()->button(SettingsTab::about)->isChecked());

    // Picked, closed and opened again in the same run: still About.
    SettingsView reopened(nav, pages());
    // The new view was told nothing about About; it can have the tab only from the navigator.
    QCOMPARE(reopened.shown(), SettingsTab::about);
}

void TestSettingsWindow::onePageEachFixedSize()
{
    // Declared before the window, so it is still there for as long as the window can call the
    // factory.
    QList<SettingsTab> built;
    SettingsWindow window([](bool) {}, AppContext::process().settingsNavigator, pages(&built));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (SettingsTab tab : SettingsTabInfo::allCases) {
        // The loop goes through the navigator, not the toolbar, so title, size and button names
        // are checked on the path a change from outside takes.
        AppContext::process().settingsNavigator.setSelection(tab);
        QCOMPARE(window.view()->size(), QSize(560, 520));
        QCOMPARE(window.windowTitle(), SettingsTabInfo::title(tab) + QStringLiteral(" — Hourloom Settings"));
        QCOMPARE(window.view()->toolbar()->button(tab)->accessibleName(), SettingsTabInfo::title(tab));
    }
    // Profile has now been chosen at the start, in the loop and again here. Pages made anew on
    // each visit would push the count past 7.
    AppContext::process().settingsNavigator.setSelection(SettingsTab::profile);
    QCOMPARE(built.size(), 7); // each page once, kept when the user comes back
}

void TestSettingsWindow::showOnSwitchesTheOpenWindow()
{
    // Collects what the window reports about itself: true when it opens, false when it closes.
    QList<bool> open;
    SettingsWindow window([&](bool on) { open << on; }, AppContext::process().settingsNavigator, pages());
    window.showOn(SettingsTab::appearance);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window is already up, so this call only switches the tab; the report list must still
    // hold a single true.
    window.showOn(SettingsTab::tracking);
    QCOMPARE(window.view()->shown(), SettingsTab::tracking);
    QCOMPARE(window.windowTitle(), QStringLiteral("Tracking — Hourloom Settings"));
    QCOMPARE(open, QList<bool>{true});
    window.close();
    // The closing report is given time to arrive instead of being expected as soon as close()
    // returns.
    QTRY_COMPARE(open, (QList<bool>{true, false}));
    // The navigator keeps the choice after the window closes.
    QCOMPARE(AppContext::process().settingsNavigator.selection(), SettingsTab::tracking);
}

void TestSettingsWindow::sameBackdropAsTheMainWindow()
{
    TestEnvironment env;
    SettingsWindow window([](bool) {}, AppContext::process().settingsNavigator, pages());
    // The updater is declared before the main window that is given it, so it is destroyed after
    // it.
    FeedUpdater updater{QUrl()};
    MainWindow main(updater, new QWidget);
    window.show();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Both windows stay open while the appearance changes, so this also shows that they repaint
    // for the new one.
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        AppContext::process().appearance.setForced(appearance);
        // A corner below the toolbar that no page paints, and one of the main window's.
        const QImage settings = window.grab().toImage();
        // The central widget is grabbed, not the whole main window, to get the backdrop behind the
        // content.
        const QImage backdrop = main.centralWidget()->grab().toImage();
        const QColor expected = BrandColor::bg().resolved(appearance);
        // The corner comes from the image's size, not the widget's: on a scaled display the grab
        // has more pixels than the widget has units. Comparing both windows with one expected
        // colour also makes them equal to each other.
        QCOMPARE(settings.pixelColor(settings.width() - 1, settings.height() - 1), expected);
        QCOMPARE(backdrop.pixelColor(backdrop.width() - 1, backdrop.height() - 1), expected);
    }
    // Clears the forced appearance, which would otherwise carry over into the tests that follow.
    AppContext::process().appearance.setForced(std::nullopt);
}

void TestSettingsWindow::escapeClosesAndTheWindowIsNamed()
{
    SettingsWindow window([](bool) {}, AppContext::process().settingsNavigator, pages());
    window.showOn(SettingsTab::tracking);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // This is the object a screen reader meets first; the title alone has to tell it that this is
    // Settings.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Window);
    QVERIFY(face->text(QAccessible::Name).contains(QStringLiteral("Settings")));
    // Sent to the window itself, so closing does not depend on which control inside has the focus.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

// A screen reader hears a list of page tabs, the shown one selected; Ctrl+Tab and
// Ctrl+Shift+Tab step through them, round at either end.
void TestSettingsWindow::tabsArePageTabsAndCtrlTabSteps()
{
    SettingsNavigator &navigator = AppContext::process().settingsNavigator;
    SettingsWindow window([](bool) {}, navigator, pages());
    window.showOn(SettingsTab::profile);
    // Active, not merely exposed: key handling and focus depend on it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    SettingsToolbar *toolbar = window.view()->toolbar();
    QCOMPARE(QAccessible::queryAccessibleInterface(toolbar)->role(), QAccessible::PageTabList);
    // The state is read through the accessibility interface, not from the button, because a button
    // can be checked without being reported as selected.
    QAccessibleInterface *profile = QAccessible::queryAccessibleInterface(toolbar->button(SettingsTab::profile));
    QCOMPARE(profile->role(), QAccessible::PageTab);
    QVERIFY(profile->state().selected);
    QVERIFY(!QAccessible::queryAccessibleInterface(toolbar->button(SettingsTab::about))->state().selected);

    // The whole walk is Profile, Invoice Defaults, back to Profile, back round to About, then
    // forward round to Profile. It crosses the ends once in each direction.
    QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(navigator.selection(), SettingsTab::invoiceDefaults);
    QCOMPARE(window.view()->shown(), SettingsTab::invoiceDefaults);
    // Qt delivers Shift+Tab as Key_Backtab with Shift still held, so a shortcut that knows only
    // Key_Tab with Shift would miss it.
    QTest::keyClick(&window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(navigator.selection(), SettingsTab::about);
    QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(navigator.selection(), SettingsTab::profile);
}

// A reader calls the window by its title: each tab switch tells it the new one,
// once, and showing the tab already shown tells it nothing.
void TestSettingsWindow::aNewTitleIsAnnounced()
{
    SettingsNavigator &navigator = AppContext::process().settingsNavigator;
    SettingsWindow window([](bool) {}, navigator, pages());
    window.showOn(SettingsTab::profile);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Made once the window is up, so the title it got while opening is not among the recorded
    // events.
    AccessibleEvents events;
    // Other objects may change their names during a switch too; only the window's own events are
    // kept, in the order they came.
    const auto windowTitles = [&events, &window] {
        QStringList titles;
        for (const AccessibleEvents::Event &event : events.of(QAccessible::NameChanged)) {
            if (event.object == &window)
                titles << event.name;
        }
        return titles;
    };

    QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(windowTitles(), QStringList{SettingsWindow::titleFor(SettingsTab::invoiceDefaults)});
    window.showOn(SettingsTab::about);
    // The list was not cleared after the first switch, so two entries mean one announcement for
    // each; a repeated one would make it three.
    QCOMPARE(windowTitles(), QStringList({SettingsWindow::titleFor(SettingsTab::invoiceDefaults),
                                          SettingsWindow::titleFor(SettingsTab::about)}));
    // Cleared so that the last check sees only what showing About again causes.
    events.clear();
    window.showOn(SettingsTab::about);
    QVERIFY(windowTitles().isEmpty());
}

void TestSettingsWindow::tabRowIsEnteredOnTheShownTab_data()
{
    // Two ways for the focus to leave the row times two keys to come back give the four rows.
    QTest::addColumn<bool>("reopened"); // else the arrows went on to About first
    QTest::addColumn<int>("key");
    QTest::newRow("reopened, Tab") << true << int(Qt::Key_Tab);
    QTest::newRow("reopened, Shift+Tab") << true << int(Qt::Key_Backtab);
    QTest::newRow("arrows, Tab") << false << int(Qt::Key_Tab);
    QTest::newRow("arrows, Shift+Tab") << false << int(Qt::Key_Backtab);
}

// Tab wraps from the page's only field to the row, Shift+Tab steps back to it; either
// way Space there must not switch the page.
void TestSettingsWindow::tabRowIsEnteredOnTheShownTab()
{
    QFETCH(bool, reopened);
    QFETCH(int, key);
    SettingsNavigator &navigator = AppContext::process().settingsNavigator;
    QLineEdit *field = nullptr;
    // Each page that is built overwrites `field`, so it points into the page built last. The test
    // needs that to be Tracking's, which is why showOn comes before any use of it.
    SettingsWindow window([](bool) {}, navigator, [&field](SettingsTab) {
        auto *page = new QWidget;
        field = new QLineEdit(page);
        return page;
    });
    window.showOn(SettingsTab::tracking);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QAbstractButton *tracking = window.view()->toolbar()->button(SettingsTab::tracking);
    if (reopened) {
        field->setFocus(Qt::MouseFocusReason); // the keyboard comes back there, not to the row
        window.close();
        window.showOn(SettingsTab::tracking);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    } else {
        tracking->setFocus(Qt::TabFocusReason);
        // The first arrow moves the focus off Tracking, so the second is sent to whichever button
        // has it by then. Two steps right of Tracking is About.
        QTest::keyClick(tracking, Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), window.view()->toolbar()->button(SettingsTab::about));
    }
    // Puts the focus in the page by hand, so both routes reach the row from the same place and
    // differ only in what happened before.
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    // The row has to be entered on Tracking, the shown tab, even when About was the last button to
    // hold the focus.
    QCOMPARE(QApplication::focusWidget(), tracking);
    // Space presses the focused button. On Tracking that leaves the selection alone; had the focus
    // landed on About, it would have switched the page.
    QTest::keyClick(tracking, Qt::Key_Space);
    QCOMPARE(navigator.selection(), SettingsTab::tracking);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the window with its real pages over a
// working user's data folder, light and dark, scrolled to the top and the bottom.
void TestSettingsWindow::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    TestEnvironment env;
    // A fixed date keeps the generated data from changing with the day of the run.
    QVERIFY(RealisticDataFolder::write(env, QDate(2026, 12, 16)));
    env.writeDataFile(QStringLiteral("invoice_prefs.json"), R"({
        "your_name": "Mara Okonkwo-Lindqvist", "your_email": "mara@lindqvist-studio.example",
        "your_site": "lindqvist-studio.example", "your_loc": "Rotterdam, Netherlands",
        "client_name": "Northwind Films", "client_email": "accounts@northwind.example",
        "client_addr": "Kade 14\n3011 AB Rotterdam\nNetherlands", "due_date": "Net 30", "tax": 21,
        "notes": "Thank you for your business.\nPayment by bank transfer to NL91 ABNA 0417 1643 00.",
        "invoice_count": 41})");
    // Both fakes come before the window, so they are in place when it builds its pages and outlive
    // it.
    FakeUserServices services;
    FakeNotificationCenter notifications;
    SettingsWindow window([](bool) {}, AppContext::process().settingsNavigator, SettingsPages::factory(AppContext::process()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Screenshots::inBothAppearances([&](const QString &scheme) {
        for (SettingsTab tab : SettingsTabInfo::allCases) {
            AppContext::process().settingsNavigator.setSelection(tab);
            // The cast gives null for a page that is not a scroll area; such a page gets only the
            // one picture.
            auto *page = qobject_cast<QAbstractScrollArea *>(window.view()->page(tab));
            for (const bool bottom : {false, true}) {
                // A scroll bar whose maximum is 0 has nothing below, so a second picture would
                // repeat the first.
                if (bottom && (!page || page->verticalScrollBar()->maximum() == 0))
                    continue;
                // The top is set explicitly as well: the pages are kept between the two
                // appearances, and the second round would otherwise begin where the first one
                // scrolled to.
                if (page)
                    page->verticalScrollBar()->setValue(bottom ? page->verticalScrollBar()->maximum() : 0);
                const QString name = QStringLiteral("settings-window-") + SettingsTabInfo::symbolName(tab);
                Screenshots::save(&window, bottom ? name + QStringLiteral("-bottom") : name, scheme);
            }
        }
    });
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
