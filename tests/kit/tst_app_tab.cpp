/*
 * Pins the order and raw names of the sidebar tabs, and the exact match needed to turn a stored
 * name back into a tab.
 */
#include "kit/AppTab.h"
#include "kit/SymbolIcon.h"

#include <QTest>

class TestAppTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void casesAreInSidebarOrder();
    void fromRawValue_data();
    void fromRawValue();
};

void TestAppTab::casesAreInSidebarOrder()
{
    QStringList titles;
    for (AppTab tab : AppTabInfo::allCases) {
        titles << AppTabInfo::rawValue(tab);
        // An unregistered name would leave the sidebar row without its symbol.
        QVERIFY2(SymbolIcon::has(AppTabInfo::symbolName(tab)), qPrintable(AppTabInfo::symbolName(tab)));
    }
    // Comparing the whole list catches a tab that was added, dropped or moved, not just a renamed
    // one.
    QCOMPARE(titles, QStringList({"Dashboard", "Insights", "Projects", "Finance", "Invoices", "Archive"}));
}

void TestAppTab::fromRawValue_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<int>("expected"); // -1: no tab
    QTest::newRow("Invoices") << "Invoices" << int(AppTab::invoices);
    QTest::newRow("Archive") << "Archive" << int(AppTab::archive);
    // Matching forgives neither case nor padding: "dashboard" and "Projects " both give no tab.
    QTest::newRow("lower case") << "dashboard" << -1;
    QTest::newRow("trailing space") << "Projects " << -1;
    QTest::newRow("Settings") << "Settings" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestAppTab::fromRawValue()
{
    QFETCH(QString, raw);
    QFETCH(int, expected);
    const std::optional<AppTab> tab = AppTabInfo::fromRawValue(raw);
    QCOMPARE(tab ? int(*tab) : -1, expected);
}

// Runs on a core application without a GUI, so the symbol lookup above has to work without one
// too.
QTEST_GUILESS_MAIN(TestAppTab)
#include "tst_app_tab.moc"
