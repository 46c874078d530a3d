#include "kit/BrandLabel.h"
#include "kit/DataChangeFollower.h"
#include "shell/AppContext.h"
#include "shell/MainPane.h"
#include "kit/ScreenPlaceholder.h"
#include "dashboard/DashboardView.h"
#include "models/DashboardData.h"
#include "data/DataChangeBus.h"
#include "models/ProjectsBoard.h"
#include "projects/BoardSheetOpener.h"
#include "projects/ProjectInspector.h"
#include "projects/ProjectsView.h"
#include "sessions/SessionInspectSheet.h"
#include "support/BoardFixture.h"
#include "support/TestEnvironment.h"
#include "style/BrandFont.h"
#include "tracker/CoreStatusReader.h"

#include <QLabel>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>

namespace {

// Every text the screen shows, as read aloud or drawn.
QStringList shownTexts(const QWidget *screen)
{
    QStringList texts;
    for (const QWidget *w : screen->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(screen))
            continue;
        texts << w->accessibleName();
        if (const auto *brand = qobject_cast<const BrandLabel *>(w))
            texts << brand->fullText();
        else if (const auto *label = qobject_cast<const QLabel *>(w))
            texts << label->text();
    }
    return texts;
}

bool shows(const QWidget *screen, const QString &text)
{
    return shownTexts(screen).join(u'\n').contains(text);
}

} // namespace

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
    void boardSheetsBelongToTheBoardsContext();
    void logScreensClaimNoEmptinessBeforeTheirFigures_data();
    void logScreensClaimNoEmptinessBeforeTheirFigures();
    void everyTabsTitleSitsAtOnePlace();
};

void TestTabScreens::paneBuildsTheTabsScreen_data()
{
    QTest::addColumn<AppTab>("tab");
    QTest::addColumn<QByteArray>("screen");
    QTest::newRow("dashboard") << AppTab::dashboard << QByteArray("DashboardView");
    QTest::newRow("insights") << AppTab::insights << QByteArray("InsightsView");
    QTest::newRow("projects") << AppTab::projects << QByteArray("ProjectsView");
    QTest::newRow("finance") << AppTab::finance << QByteArray("FinanceView");
    QTest::newRow("invoices") << AppTab::invoices << QByteArray("InvoicesView");
    QTest::newRow("archive") << AppTab::archive << QByteArray("ArchiveView");
}

void TestTabScreens::paneBuildsTheTabsScreen()
{
    QFETCH(AppTab, tab);
    QFETCH(QByteArray, screen);
    TestEnvironment env;
    AppContext &context = AppContext::process();
    DashboardData data(context.sessionLog, Period::week, context.status);
    MainPane pane(tab, context, data);
    QCOMPARE(QByteArray(pane.screen()->metaObject()->className()), screen);
    if (auto *dashboard = qobject_cast<DashboardView *>(pane.screen()))
        QCOMPARE(&dashboard->data(), &data);
    QVERIFY(!pane.screen()->findChild<ScreenPlaceholder *>()); // every tab has its contents
}

// The sidebar switches tabs in place: a title that moved by a few pixels from one tab
// to the next would jump under the eye.
void TestTabScreens::everyTabsTitleSitsAtOnePlace()
{
    TestEnvironment env;
    AppContext &context = AppContext::process();
    DashboardData data(context.sessionLog, Period::week, context.status);
    const auto titleAt = [](const QWidget *screen) -> std::optional<QPoint> {
        std::optional<QPoint> top;
        for (const QWidget *w : screen->findChildren<QWidget *>()) {
            if (w->isVisibleTo(screen) && w->font() == BrandFont::title()) {
                const QPoint at = w->mapTo(screen, QPoint(0, 0));
                if (!top || at.y() < top->y())
                    top = at;
            }
        }
        return top;
    };
    std::optional<QPoint> first;
    for (const AppTab tab : AppTabInfo::allCases) {
        MainPane pane(tab, context, data);
        pane.resize(980, 720);
        pane.show();
        QTRY_VERIFY(titleAt(pane.screen()));
        const QPoint at = *titleAt(pane.screen());
        if (!first)
            first = at;
        QVERIFY2(at == *first, qPrintable(AppTabInfo::rawValue(tab) + QDebug::toString(at)));
    }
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

    Q_EMIT AppContext::process().dataChanges.dataChanged();
    QTRY_COMPARE(refreshes, 2);

    screen.hide();
    Q_EMIT AppContext::process().dataChanges.dataChanged();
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

// A board built over a context that is gone by now leaves nothing behind: the next
// board's sheets read the log of the context that board was built with (a sheet over
// the first context's log would read freed memory, which the sanitizer run reports).
void TestTabScreens::boardSheetsBelongToTheBoardsContext()
{
    TestEnvironment env;
    BoardFixture::writeRealisticBoard(env);
    {
        AppContext gone;
        DashboardData data(gone.sessionLog, Period::week, gone.status);
        MainPane pane(AppTab::projects, gone, data);
    }
    AppContext context;
    DashboardData data(context.sessionLog, Period::week, context.status);
    MainPane pane(AppTab::projects, context, data);
    pane.resize(980, 720);
    pane.show();
    auto *board = qobject_cast<ProjectsView *>(pane.screen());
    QVERIFY(board);
    QTRY_VERIFY(board->board().data().loaded());
    board->sheets()->inspectSession(QStringLiteral("Podcast episode 14"));
    SessionInspectSheet *sheet = nullptr;
    QTRY_VERIFY((sheet = pane.window()->findChild<SessionInspectSheet *>()) && sheet->loaded());
    QCOMPARE(sheet->spans().size(), 1);
    sheet->close();
}

void TestTabScreens::logScreensClaimNoEmptinessBeforeTheirFigures_data()
{
    QTest::addColumn<AppTab>("tab");
    QTest::addColumn<QString>("emptyText");
    QTest::newRow("dashboard") << AppTab::dashboard << QStringLiteral("no sessions yet");
    QTest::newRow("archive") << AppTab::archive << QStringLiteral("No sessions on disk yet.");
    QTest::newRow("insights") << AppTab::insights << QStringLiteral("drawn from 0 auto-tracked sessions");
    QTest::newRow("finance") << AppTab::finance << QStringLiteral("No finances yet");
    QTest::newRow("projects") << AppTab::projects << QStringLiteral("Everything's assigned.");
}

// While the figures of an empty log are held back, a screen says nothing of its data;
// once they arrive, it says that there is none.
void TestTabScreens::logScreensClaimNoEmptinessBeforeTheirFigures()
{
    QFETCH(AppTab, tab);
    QFETCH(QString, emptyText);
    TestEnvironment env;
    AppContext &context = AppContext::process();
    context.sessionLog.figures().clear(); // an earlier row's figures would be found ready
    QSemaphore entered;
    QSemaphore release;
    context.sessionLog.setDerivationGate([&](const QString &) {
        entered.release();
        release.acquire();
    });
    // Whatever fails, no worker is left waiting at the gate.
    const auto open = qScopeGuard([&] {
        release.release(1000);
        QTRY_VERIFY(!context.sessionLog.busy());
        QTest::qWait(20); // every derivation let through has left the gate
        context.sessionLog.setDerivationGate({});
    });
    DashboardData data(context.sessionLog, Period::week, context.status);
    {
        MainPane pane(tab, context, data);
        pane.resize(980, 720);
        pane.show();
        QVERIFY(QTest::qWaitFor([&] { return entered.tryAcquire(); }, 5000));
        QTest::qWait(20);
        QVERIFY(!shows(pane.screen(), emptyText));
        release.release(1000);
        QTRY_VERIFY(shows(pane.screen(), emptyText));
    }
}

QTEST_MAIN(TestTabScreens)
#include "tst_tab_screens.moc"
