#include "shell/AppContext.h"
#include "kit/SettingsNavigator.h"
#include "settings/SettingsView.h"
#include "settings/WelcomeWizard.h"
#include "support/TestEnvironment.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class TestSettingsNavigator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsOnProfileAndSignalsOnlyChanges();
    void viewFollowsAndWritesTheSelection();
    void tabsInOrder();
    void wizardFinishesOnce();
};

void TestSettingsNavigator::startsOnProfileAndSignalsOnlyChanges()
{
    SettingsNavigator &nav = AppContext::process().settingsNavigator;
    QCOMPARE(nav.selection(), SettingsTab::profile);
    QSignalSpy changed(&nav, &SettingsNavigator::selectionChanged);
    nav.setSelection(SettingsTab::profile);
    QCOMPARE(changed.count(), 0);
    nav.setSelection(SettingsTab::tracking);
    nav.setSelection(SettingsTab::tracking);
    QCOMPARE(changed.count(), 1);
}

void TestSettingsNavigator::viewFollowsAndWritesTheSelection()
{
    TestEnvironment env;
    SettingsNavigator &nav = AppContext::process().settingsNavigator;
    nav.setSelection(SettingsTab::appearance);
    SettingsView view(nav);
    QCOMPARE(view.size(), QSize(560, 520));
    QCOMPARE(view.tabs()->currentIndex(), 3);
    nav.setSelection(SettingsTab::tracking);
    QCOMPARE(view.tabs()->currentIndex(), 4);
    view.tabs()->setCurrentIndex(6); // the user picks About
    QCOMPARE(nav.selection(), SettingsTab::about);
    SettingsView reopened(nav);
    QCOMPARE(reopened.tabs()->currentIndex(), 6);
    QCOMPARE(reopened.size(), QSize(560, 520));
}

void TestSettingsNavigator::tabsInOrder()
{
    TestEnvironment env;
    SettingsNavigator nav;
    SettingsView view(nav);
    QStringList titles;
    for (int i = 0; i < view.tabs()->count(); ++i)
        titles << view.tabs()->tabText(i);
    QCOMPARE(titles, (QStringList{"Profile", "Invoice Defaults", "Clients", "Appearance", "Tracking", "Account", "About"}));
}

void TestSettingsNavigator::wizardFinishesOnce()
{
    int done = 0;
    WelcomeWizard wizard([&] { ++done; });
    QCOMPARE(wizard.size(), QSize(580, 460));
    auto *start = wizard.findChild<QPushButton *>();
    QVERIFY(start);
    QCOMPARE(start->text(), QStringLiteral("Get started"));
    start->click();
    start->click();
    QCOMPARE(done, 1);
}

QTEST_MAIN(TestSettingsNavigator)
#include "tst_settings_navigator.moc"
