#include "kit/SettingsNavigator.h"
#include "kit/SymbolIcon.h"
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
    void tabsInOrder();
    void wizardFinishesOnce();
};

void TestSettingsNavigator::startsOnProfileAndSignalsOnlyChanges()
{
    SettingsNavigator &nav = SettingsNavigator::shared();
    QCOMPARE(nav.selection(), SettingsTab::profile);
    QSignalSpy changed(&nav, &SettingsNavigator::selectionChanged);
    nav.setSelection(SettingsTab::profile);
    QCOMPARE(changed.count(), 0);
    nav.setSelection(SettingsTab::tracking);
    nav.setSelection(SettingsTab::tracking);
    QCOMPARE(changed.count(), 1);
}

void TestSettingsNavigator::tabsInOrder()
{
    QStringList titles;
    QStringList symbols;
    for (SettingsTab tab : SettingsTabInfo::allCases) {
        titles << SettingsTabInfo::title(tab);
        symbols << SettingsTabInfo::symbolName(tab);
        QVERIFY2(SymbolIcon::has(SettingsTabInfo::symbolName(tab)), qPrintable(SettingsTabInfo::symbolName(tab)));
    }
    QCOMPARE(titles, (QStringList{"Profile", "Invoice Defaults", "Clients", "Appearance", "Tracking", "Account", "About"}));
    QCOMPARE(symbols, (QStringList{"person.crop.circle", "doc.text", "person.2", "paintbrush", "record.circle",
                                   "person.crop.circle.badge.checkmark", "info.circle"}));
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
