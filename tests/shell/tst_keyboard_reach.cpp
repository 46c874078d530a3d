/*
 * Shows the main window on each tab, the Settings window on each of its tabs, and eight sheets,
 * then presses Tab through each one and fails on stops that a keyboard or screen reader user could
 * not make sense of. Each _data method lists the rows; its test method builds one window and hands
 * it to walkTabChain, which returns the faults as texts for expectNoFault to turn into one
 * failure. The focus belongs to the whole application, so a window has to be active before it is
 * walked, and the accessibility and focus ring setup in initTestCase comes before any row.
 */
#include "clients/NewClientSheet.h"
#include "kit/FocusRing.h"
#include "kit/ViewportAccessible.h"
#include "kit/SheetPresenter.h"
#include "shell/AboutDialog.h"
#include "shell/AppContext.h"
#include "shell/ContentView.h"
#include "shell/SettingsPages.h"
#include "shell/SettingsWindow.h"
#include "shell/ShellBoardSheets.h"
#include "support-ui/FocusedObjects.h"
#include "support/InPlaceLogs.h"
#include "support/FakeUserServices.h"
#include "support/RealisticDataFolder.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Something that only holds others: a Tab stop on it says nothing and does nothing.
bool isContainer(const QWidget *w)
{
    // Lists and text boxes derive from QAbstractScrollArea, so they have to be let through before
    // the scroll area check below. In the other order a list the user works in would be reported
    // as a container.
    if (qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w))
        return false;
    if (qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QStackedWidget *>(w))
        return true;
    // The exact class name is compared because a qobject_cast to QWidget would match every widget.
    // A subclass that lacks Q_OBJECT reports the name of its nearest base that has it, so it can
    // count as a plain QWidget or QFrame here.
    const QByteArray type = w->metaObject()->className();
    return type == "QWidget" || type == "QFrame";
}

// Gives texts such as QLineEdit "clientName"; a widget without an object name ends in an empty
// pair of quotes.
QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName());
}

// What a screen reader cannot make sense of at a stop: a combo box named by the
// choice it shows, or a second object that claims the focus.
QStringList readerFaults(QWidget *stop)
{
    QStringList faults;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(stop);
    // A box showing "Monthly" whose name is also "Monthly" tells the listener the choice but not
    // what is being chosen. Two empty strings are equal as well, so a box with neither name nor
    // value is listed here and again as an unnamed stop.
    if (iface && iface->role() == QAccessible::ComboBox && iface->text(QAccessible::Name) == iface->text(QAccessible::Value))
        faults << QStringLiteral("combo box %1 named by its value").arg(describe(stop));
    // The whole window is searched, not just the stop, because the second claimant is some other
    // object. An empty result is no fault here.
    const QStringList focused = FocusedObjects::in(stop->window());
    if (focused.size() > 1)
        faults << QStringLiteral("at %1, %2 focused: %3").arg(describe(stop)).arg(focused.size()).arg(focused.join(u", "));
    return faults;
}

// Presses Tab from the window's first stop until the focus comes round again and
// lists what is wrong with each stop on the way.
QStringList walkTabChain(QWidget *window)
{
    // QApplication::focusWidget() is null while no window of the program is active, so the walk
    // cannot begin before activation has arrived.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("window never active")};
    // When the window has already placed its focus, the walk begins there; otherwise one Tab
    // brings it to the first stop.
    if (!QApplication::focusWidget())
        QTest::keyClick(window, Qt::Key_Tab);
    QStringList faults;
    QList<QWidget *> seen;
    // The limit keeps a chain that never repeats from hanging the test. Noticing a repeat takes
    // one pass more than there are stops, so a window can have at most 399.
    for (int presses = 0; presses < 400; ++presses) {
        QWidget *stop = QApplication::focusWidget();
        if (!stop)
            return faults << QStringLiteral("the focus left the window");
        // With stops A, B and C the fourth pass meets A again and returns what was collected.
        // Faults do not end the walk, so one run reports them for all the stops it passed.
        if (seen.contains(stop))
            return faults;
        seen << stop;
        const QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(stop);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            faults << QStringLiteral("unnamed stop %1").arg(describe(stop));
        if (isContainer(stop))
            faults << QStringLiteral("container stop %1").arg(describe(stop));
        if (!stop->isVisible())
            faults << QStringLiteral("hidden stop %1").arg(describe(stop));
        faults << readerFaults(stop);
        QTest::keyClick(stop, Qt::Key_Tab);
    }
    return faults << QStringLiteral("Tab never came round");
}

}

// This is a macro because QVERIFY2 returns from the function it stands in: a fault ends the test
// method itself, not just a helper. The argument is evaluated once, so the window is walked once.
// An argument must not use a variable called found, which the one declared here would hide.
#define expectNoFault(faults)                                                                                          \
    do {                                                                                                               \
        const QStringList found = faults;                                                                              \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));                                       \
    } while (false)

// A keyboard user reaches every control, and a screen reader names each one, hears
// a combo box by what it is for and one focus at a time.
class TestKeyboardReach : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyTabScreen_data();
    void everyTabScreen();
    void everySettingsTab_data();
    void everySettingsTab();
    void everySheet_data();
    void everySheet();

private:
    FakeUserServices m_services; // the welcome wizard asks about the agent
};

void TestKeyboardReach::initTestCase()
{
    // Qt otherwise switches accessibility on when an assistive tool asks for it, and no such tool
    // need be running during a test.
    QAccessible::setActive(true);
    FocusRing::follow(); // as the program does at launch
    ViewportAccessible::install();
}

void TestKeyboardReach::everyTabScreen_data()
{
    QTest::addColumn<AppTab>("tab");
    // The rows come from the list of tabs itself, so a tab added there is walked without a change
    // here.
    for (AppTab tab : AppTabInfo::allCases)
        QTest::newRow(qPrintable(AppTabInfo::rawValue(tab))) << tab;
}

void TestKeyboardReach::everyTabScreen()
{
    QFETCH(AppTab, tab);
    TestEnvironment env;
    QVERIFY(RealisticDataFolder::write(env, QDate(2025, 3, 14), 600));
    ContentView content(AppContext::process());
    content.resize(1200, 800);
    content.show();
    QVERIFY(QTest::qWaitForWindowExposed(&content));
    // The welcome dialog gets a walk of its own and is then dismissed. Polling until prompt() is
    // null keeps the tab from being chosen and walked while the dialog is still up.
    if (QDialog *welcome = content.prompt()) {
        expectNoFault(walkTabChain(welcome));
        welcome->reject();
        QTRY_VERIFY(!content.prompt());
    }
    content.setSelected(tab);
    QCoreApplication::processEvents();
    expectNoFault(walkTabChain(&content));
}

void TestKeyboardReach::everySettingsTab_data()
{
    QTest::addColumn<SettingsTab>("tab");
    for (SettingsTab tab : SettingsTabInfo::allCases)
        QTest::newRow(qPrintable(SettingsTabInfo::title(tab))) << tab;
}

void TestKeyboardReach::everySettingsTab()
{
    QFETCH(SettingsTab, tab);
    TestEnvironment env;
    AppContext &context = AppContext::process();
    // The navigator belongs to the context shared by all rows, so each row sets its own tab, and
    // does so before the window is built on that navigator.
    context.settingsNavigator.setSelection(tab);
    SettingsWindow window([](bool) {}, context.settingsNavigator, SettingsPages::factory(context));
    window.present();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    expectNoFault(walkTabChain(&window));
}

void TestKeyboardReach::everySheet_data()
{
    QTest::addColumn<QString>("sheet");
    // This is compared with the exact class name, so a subclass has to be listed under its own
    // name, as MergeTargetList and SheetButton are.
    QTest::addColumn<QByteArray>("opensOn"); // the kind of control that has the focus as it opens
    QTest::newRow("project edit") << QStringLiteral("project edit") << QByteArray("QLineEdit");
    QTest::newRow("new client") << QStringLiteral("new client") << QByteArray("QLineEdit");
    QTest::newRow("invoice wizard") << QStringLiteral("invoice wizard") << QByteArray("QLineEdit");
    QTest::newRow("create session") << QStringLiteral("create session") << QByteArray("QLineEdit");
    QTest::newRow("split session") << QStringLiteral("split session") << QByteArray("QLineEdit");
    QTest::newRow("merge session") << QStringLiteral("merge session") << QByteArray("MergeTargetList");
    QTest::newRow("session inspect") << QStringLiteral("session inspect") << QByteArray("SheetButton");
    QTest::newRow("about") << QStringLiteral("about") << QByteArray("QPushButton");
}

void TestKeyboardReach::everySheet()
{
    QFETCH(QString, sheet);
    QFETCH(QByteArray, opensOn);
    TestEnvironment env;
    QVERIFY(RealisticDataFolder::write(env, QDate(2025, 3, 14), 600));
    QWidget owner;
    owner.resize(1000, 700);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    InPlaceLogs logs;
    ShellBoardSheets sheets(logs);
    // A row whose name matches none of the branches leaves this null and fails at the check after
    // them.
    QDialog *dialog = nullptr;
    if (sheet == "project edit") {
        PlannedProject project;
        project.id = QStringLiteral("p1");
        // The walk presses nothing but Tab and the sheet is then rejected, so the callbacks in
        // these branches carry no checks.
        dialog = sheets.openProjectEdit(&owner, project, true, [](const PlannedProject &) { return true; },
                                        [](const QString &) { return true; });
    } else if (sheet == "new client") {
        dialog = new NewClientSheet({QStringLiteral("Acme")}, [](const QString &) {}, &owner);
        SheetPresenter::openOverOwner(dialog);
    } else if (sheet == "invoice wizard") {
        InvoiceWizardContext wizard;
        wizard.clientName = QStringLiteral("Acme");
        wizard.totalSeconds = 7200;
        wizard.sessionNames = {QStringLiteral("Reel")};
        dialog = sheets.openInvoiceWizard(&owner, wizard, [](const QString &) {});
    } else if (sheet == "create session") {
        dialog = sheets.openCreateSession(&owner, {QStringLiteral("Premiere Pro")}, [] {});
    } else if (sheet == "split session") {
        dialog = sheets.openSplitSession(&owner, QStringLiteral("Reel"), 5400, 2, {}, [] {});
    } else if (sheet == "merge session") {
        dialog = sheets.openMergeSession(&owner, QStringLiteral("Reel"), 5400,
                                         {{QStringLiteral("Promo"), 600}, {QStringLiteral("Teaser"), 59}}, [] {});
    } else if (sheet == "session inspect") {
        dialog = sheets.openSessionInspect(&owner, QStringLiteral("Reel"));
    } else if (sheet == "about") {
        dialog = new AboutDialog(QStringLiteral("2.0.0"), &owner);
        // With this attribute reject() at the end also has the dialog deleted, rather than leaving
        // it to the owner's destructor.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    }
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Asking the dialog, not the application, gives the widget that holds the focus within it even
    // if activation is still on its way. It has to be read before walkTabChain moves the focus.
    const QWidget *first = dialog->focusWidget(); // where the focus goes as the sheet becomes active
    QVERIFY(first);
    QCOMPARE(QByteArray(first->metaObject()->className()), opensOn);
    expectNoFault(walkTabChain(dialog));
    dialog->reject();
}

QTEST_MAIN(TestKeyboardReach)
#include "tst_keyboard_reach.moc"
