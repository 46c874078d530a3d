/*
 * Pins two things: setSelection() signals only when the tab really changes, and the tabs come in a
 * fixed order with fixed titles and symbols. The order is taken from SettingsTabInfo::allCases, so
 * adding, moving or renaming a tab means changing the expected lists here too.
 */
#include "kit/SettingsNavigator.h"
#include "kit/SymbolIcon.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

class TestSettingsNavigator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsOnProfileAndSignalsOnlyChanges();
    void tabsInOrder();
};

void TestSettingsNavigator::startsOnProfileAndSignalsOnlyChanges()
{
    SettingsNavigator nav;
    QCOMPARE(nav.selection(), SettingsTab::profile);
    QSignalSpy changed(&nav, &SettingsNavigator::selectionChanged);
    nav.setSelection(SettingsTab::profile);
    QCOMPARE(changed.count(), 0);
    nav.setSelection(SettingsTab::tracking);
    // The first call moves from profile to tracking and signals; this one finds tracking already
    // set, so the count stays at 1.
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
        // The message carries the symbol's name, as the loop gives no other hint which tab failed.
        QVERIFY2(SymbolIcon::has(SettingsTabInfo::symbolName(tab)), qPrintable(SettingsTabInfo::symbolName(tab)));
    }
    QCOMPARE(titles, (QStringList{"Profile", "Invoice Defaults", "Clients", "Appearance", "Tracking", "Account", "About"}));
    QCOMPARE(symbols, (QStringList{"person.crop.circle", "doc.text", "person.2", "paintbrush", "record.circle",
                                   "person.crop.circle.badge.checkmark", "info.circle"}));
}

QTEST_MAIN(TestSettingsNavigator)
#include "tst_settings_navigator.moc"
