/*
 * Exercises the sidebar by mouse, keyboard and accessibility actions, and checks that all three
 * lead to the same selection and the same signals. A choice goes from a row to Sidebar, which
 * updates what the rows show and emits selectedChanged; the Settings link emits openSettings and
 * leaves the selection alone. Signal counts matter as much as the final state, since a choice that
 * changes nothing must emit nothing. The overdue count shows up twice, as a plain dot on the
 * Invoices row and as words for screen readers.
 */
#include "shell/AppContext.h"
#include "shell/ContentView.h"
#include "shell/MainWindow.h"
#include "shell/SettingsLink.h"
#include "shell/Sidebar.h"
#include "shell/SidebarRow.h"
#include "style/AppAppearance.h"
#include "platform/UserDefaults.h"
#include "support-ui/Screenshots.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreStatusReader.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

// Each test builds its own sidebar or content view, so no selection carries over from one to the
// next.
class TestSidebar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void overdueDot_data();
    void overdueDot();
    void clickingRows();
    void keyboardSwitchesTabs();
    void accessibleRows();
    void screenshots();
};

void TestSidebar::overdueDot_data()
{
    // Zero, one and many: the dot depends only on whether the count is above zero.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("dot");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("twelve") << 12 << true;
}

void TestSidebar::overdueDot()
{
    QFETCH(int, count);
    QFETCH(bool, dot);
    Sidebar sidebar(AppTab::dashboard, count);
    sidebar.resize(Sidebar::kWidth, 640);
    // All the rows are checked, not just Invoices, so a dot on a wrong tab fails too. With a count
    // of 0 the expected value is false for each of them.
    for (AppTab tab : AppTabInfo::allCases)
        QCOMPARE(sidebar.row(tab)->showsDot(), dot && tab == AppTab::invoices);

    // One dot whatever the count: the row draws the same pixels for 1 and for 12.
    if (dot) {
        // A second sidebar with a count of 1 serves as the reference. In the "twelve" row this
        // would catch a number, or a wider mark, drawn for larger counts.
        Sidebar single(AppTab::dashboard, 1);
        single.resize(Sidebar::kWidth, 640);
        SidebarRow *a = sidebar.row(AppTab::invoices);
        SidebarRow *b = single.row(AppTab::invoices);
        // Both rows get the same size, so that any difference between the images comes from what
        // is drawn and not from the layout.
        a->resize(184, 34);
        b->resize(184, 34);
        QCOMPARE(a->grab().toImage(), b->grab().toImage());
    }
}

void TestSidebar::clickingRows()
{
    Sidebar sidebar(AppTab::insights, 0);
    sidebar.resize(Sidebar::kWidth, 640);
    sidebar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
    QSignalSpy changed(&sidebar, &Sidebar::selectedChanged);

    // Insights is selected from the start, so clicking it is no change and must not emit.
    QTest::mouseClick(sidebar.row(AppTab::insights), Qt::LeftButton);
    QCOMPARE(changed.size(), 0);

    QTest::mouseClick(sidebar.row(AppTab::archive), Qt::LeftButton);
    QCOMPARE(changed.size(), 1);
    // The signal carries the new tab, so a listener need not ask the sidebar for it.
    QCOMPARE(changed.at(0).at(0).value<AppTab>(), AppTab::archive);
    QCOMPARE(sidebar.selected(), AppTab::archive);
    QVERIFY(sidebar.row(AppTab::archive)->isSelected());
    QVERIFY(!sidebar.row(AppTab::insights)->isSelected());

    // The Settings link takes the click anywhere on its row and changes no tab.
    QSignalSpy settings(&sidebar, &Sidebar::openSettings);
    auto *link = sidebar.findChild<SettingsLink *>();
    QVERIFY(link);
    // Two pixels in from the right edge and halfway down, to show that the far end of the row
    // takes the click as well as its label.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() - 2, link->height() / 2));
    QCOMPARE(settings.size(), 1);
    // Still the one change from Archive; the Settings click added none.
    QCOMPARE(changed.size(), 1);
}

void TestSidebar::keyboardSwitchesTabs()
{
    Sidebar sidebar(AppTab::dashboard, 0);
    sidebar.resize(Sidebar::kWidth, 640);
    sidebar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
    QSignalSpy changed(&sidebar, &Sidebar::selectedChanged);

    sidebar.row(AppTab::dashboard)->setFocus();
    // An arrow moves the focus and the selection together, so both are checked.
    QTest::keyClick(sidebar.row(AppTab::dashboard), Qt::Key_Down);
    QCOMPARE(sidebar.selected(), AppTab::insights);
    QVERIFY(sidebar.row(AppTab::insights)->hasFocus());
    QTest::keyClick(sidebar.row(AppTab::insights), Qt::Key_Up);
    QTest::keyClick(sidebar.row(AppTab::dashboard), Qt::Key_Up); // already the first row
    QCOMPARE(sidebar.selected(), AppTab::dashboard);
    // Down to Insights and Up to Dashboard make two changes. The second Up, on the first row,
    // neither wraps to the end nor emits.
    QCOMPARE(changed.size(), 2);

    // The rows are one Tab stop, the selected row, whichever tab that is.
    QTest::keyClick(sidebar.row(AppTab::dashboard), Qt::Key_Down);
    QCOMPARE(sidebar.selected(), AppTab::insights);
    auto *link = sidebar.findChild<SettingsLink *>();
    // One Tab from Insights passes the remaining rows and lands on the link, so the whole list
    // costs a keyboard user a single stop.
    QTest::keyClick(sidebar.row(AppTab::insights), Qt::Key_Tab);
    QVERIFY(link->hasFocus());
    QTest::keyClick(link, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(sidebar.row(AppTab::insights)->hasFocus());
    sidebar.setSelected(AppTab::archive); // a tab chosen elsewhere moves the stop
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(sidebar.row(AppTab::archive)->hasFocus());
    // A click still focuses any row, and Space chooses it.
    QTest::mouseClick(sidebar.row(AppTab::invoices), Qt::LeftButton);
    QCOMPARE(sidebar.selected(), AppTab::invoices);
    // Focus given this way does not select: Invoices is still the chosen tab until Space is
    // pressed on Archive.
    sidebar.row(AppTab::archive)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(sidebar.row(AppTab::archive), Qt::Key_Space);
    QCOMPARE(sidebar.selected(), AppTab::archive);

    QSignalSpy settings(&sidebar, &Sidebar::openSettings);
    link->setFocus();
    // Return does for the link what a click does, and emits once.
    QTest::keyClick(link, Qt::Key_Return);
    QCOMPARE(settings.size(), 1);
}

void TestSidebar::accessibleRows()
{
    Sidebar sidebar(AppTab::dashboard, 3);
    sidebar.resize(Sidebar::kWidth, 640);
    sidebar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sidebar));

    // The interfaces are fetched once and asked again after each change, so their answers have to
    // follow the live rows.
    QAccessibleInterface *invoices = QAccessible::queryAccessibleInterface(sidebar.row(AppTab::invoices));
    QAccessibleInterface *dashboard = QAccessible::queryAccessibleInterface(sidebar.row(AppTab::dashboard));
    QVERIFY(invoices && dashboard);
    QCOMPARE(invoices->role(), QAccessible::PageTab);
    QCOMPARE(invoices->text(QAccessible::Name), QStringLiteral("Invoices"));
    // The dot looks the same for any count, so this text is where the number itself can be
    // learned. Rows without anything overdue, such as Dashboard, have no description.
    QCOMPARE(invoices->text(QAccessible::Description), QStringLiteral("3 overdue invoices"));
    QVERIFY(dashboard->text(QAccessible::Description).isEmpty());
    QVERIFY(dashboard->state().selected);
    QVERIFY(!invoices->state().selected);

    QAccessibleActionInterface *press = invoices->actionInterface();
    QVERIFY(press);
    // Press is the only action offered, so assistive tools see one unambiguous thing to do.
    QCOMPARE(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Pressing through accessibility must select just as a click does, and the old row must stop
    // reporting itself as selected.
    press->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(sidebar.selected(), AppTab::invoices);
    QVERIFY(invoices->state().selected);
    QVERIFY(!dashboard->state().selected);

    // The text follows the count while the sidebar is open: singular for 1, and gone altogether
    // for 0.
    sidebar.setOverdueCount(1);
    QCOMPARE(invoices->text(QAccessible::Description), QStringLiteral("1 overdue invoice"));
    sidebar.setOverdueCount(0);
    QVERIFY(invoices->text(QAccessible::Description).isEmpty());

    QAccessibleInterface *link = QAccessible::queryAccessibleInterface(sidebar.findChild<SettingsLink *>());
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Settings"));
    QSignalSpy settings(&sidebar, &Sidebar::openSettings);
    // Goes the same way as a click on the link, ending in one openSettings signal.
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(settings.size(), 1);
}

// HOURLOOM_SCREENSHOTS=/some/folder renders the window's content at its first size, light and dark.
void TestSidebar::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    TestEnvironment env;
    // Both flags and the invoice file are written after the environment is set up and before the
    // context is made, so they are already there for whatever the context loads.
    auto defaults = UserDefaults::open();
    defaults->setValue(QStringLiteral("v2_welcome_seen"), true);
    defaults->setValue(QStringLiteral("v2_migration_decided"), true);
    env.writeDataFile("invoices.json", R"([{"id": "A", "issue_date": "March 5, 2025", "status": "unpaid"}])");
    // A context of its own, not the process-wide one, which might have been made before this
    // test's data existed.
    AppContext context;
    Screenshots::inBothAppearances([&](const QString &scheme) {
        QFile::remove(env.dataFile("hourloom_state.json")); // each window starts on Dashboard
        ContentView view(context);
        view.resize(MainWindow::kDefaultWidth, MainWindow::kDefaultHeight);
        view.setSelected(AppTab::insights);
        Screenshots::save(&view, QStringLiteral("window"), scheme);
    });
}

// Widgets need a full QApplication, which this main creates before the tests run.
QTEST_MAIN(TestSidebar)
#include "tst_sidebar.moc"
