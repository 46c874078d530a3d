#include "kit/DataChangeFollower.h"
#include "shell/AppContext.h"
#include "shell/MainPane.h"
#include "kit/ScreenPlaceholder.h"
#include "dashboard/DashboardView.h"
#include "models/DashboardData.h"
#include "data/DataChangeBus.h"
#include "projects/ProjectInspector.h"
#include "support/BoardFixture.h"
#include "support/TestEnvironment.h"
#include "tracker/CoreStatusReader.h"

#include <QTest>

// The six tab screens as the main pane builds them, and the refresh rule of the
// screens that load their own data.
class TestTabScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paneBuildsTheTabsScreen_data();
    void paneBuildsTheTabsScreen();
    void followerRefreshesWhenShownAndOnChangesWhileShown();
    void inspectRequestOpensTheProgramsInspector();
};

void TestTabScreens::paneBuildsTheTabsScreen_data()
{
    QTest::addColumn<AppTab>("tab");
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<bool>("placeholder");
    QTest::newRow("dashboard") << AppTab::dashboard << QByteArray("DashboardView") << true;
    QTest::newRow("insights") << AppTab::insights << QByteArray("InsightsView") << false;
    QTest::newRow("projects") << AppTab::projects << QByteArray("ProjectsView") << true;
    QTest::newRow("finance") << AppTab::finance << QByteArray("FinanceView") << true;
    QTest::newRow("invoices") << AppTab::invoices << QByteArray("InvoicesView") << true;
    QTest::newRow("archive") << AppTab::archive << QByteArray("ArchiveView") << true;
}

void TestTabScreens::paneBuildsTheTabsScreen()
{
    QFETCH(AppTab, tab);
    QFETCH(QByteArray, screen);
    QFETCH(bool, placeholder);
    TestEnvironment env;
    AppContext &context = AppContext::process();
    DashboardData data(context.sessionLog, Period::week, context.status);
    MainPane pane(tab, context, data);
    QCOMPARE(QByteArray(pane.screen()->metaObject()->className()), screen);
    if (auto *dashboard = qobject_cast<DashboardView *>(pane.screen()))
        QCOMPARE(&dashboard->data(), &data);
    if (!pane.screen()->findChild<ScreenPlaceholder *>())
        return; // a screen with its contents
    // Until their contents exist, the screens show their title and nothing else.
    const auto placeholders = pane.screen()->findChildren<ScreenPlaceholder *>();
    QCOMPARE(placeholders.size(), 1);
    QCOMPARE(placeholders.first()->title(), AppTabInfo::rawValue(tab));
    QCOMPARE(pane.screen()->findChildren<QWidget *>().size(), 1);
}

void TestTabScreens::followerRefreshesWhenShownAndOnChangesWhileShown()
{
    TestEnvironment env;
    QWidget screen;
    int refreshes = 0;
    new DataChangeFollower(AppContext::process().dataChanges, &screen, [&] { ++refreshes; });
    QCOMPARE(refreshes, 0); // built, not yet shown

    screen.show();
    QCOMPARE(refreshes, 1);
    QVERIFY(AppContext::process().dataChanges.isStarted()); // the first screen shown starts the watch

    emit AppContext::process().dataChanges.dataChanged();
    QTRY_COMPARE(refreshes, 2);

    screen.hide();
    emit AppContext::process().dataChanges.dataChanged();
    QCoreApplication::processEvents();
    QCOMPARE(refreshes, 2);

    screen.show();
    QCOMPARE(refreshes, 3);
}

// A request on the program's inspect bus reaches the board the pane built, which opens
// the inspector through the program's own sheets.
void TestTabScreens::inspectRequestOpensTheProgramsInspector()
{
    TestEnvironment env;
    BoardFixture::writeRealisticBoard(env);
    AppContext &context = AppContext::process();
    DashboardData data(context.sessionLog, Period::week, context.status);
    MainPane pane(AppTab::projects, context, data);
    pane.resize(980, 720);
    pane.show();
    context.projectInspect.send(QStringLiteral("HARBOR"));
    ProjectInspector *inspector = nullptr;
    QTRY_VERIFY((inspector = pane.window()->findChild<ProjectInspector *>()) && inspector->isVisible());
    QVERIFY(inspector->windowModality() != Qt::NonModal);
    inspector->close();
}

QTEST_MAIN(TestTabScreens)
#include "tst_tab_screens.moc"
