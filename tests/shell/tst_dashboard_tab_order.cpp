#include "dashboard/BarGraphView.h"
#include "dashboard/CompanionCard.h"
#include "dashboard/DashboardMainRow.h"
#include "dashboard/DashboardView.h"
#include "dashboard/GroupingSwitch.h"
#include "dashboard/NextStepsRows.h"
#include "dashboard/TimeByProjectList.h"
#include "dashboard/YourTimeView.h"
#include "data/YourTimeMode.h"
#include "kit/LinkButton.h"
#include "kit/MenuPill.h"
#include "kit/ReadingOrder.h"
#include "kit/ViewportAccessible.h"
#include "shell/AppContext.h"
#include "shell/ContentView.h"
#include "shell/MainPane.h"
#include "support/FakeClock.h"
#include "support/FakeTracker.h"
#include "support/FakeUserServices.h"
#include "support/RealisticDataFolder.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2025, 3, 14);

// What is on the Dashboard when the keyboard walks it.
enum class State {
    plain,
    details,    // the details card open on a planned project
    newFigures, // the tracker wrote a session of an app not seen in the period
};

bool isStop(const QWidget *w, const QWidget *window)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled();
}

QString nameOf(QWidget *w)
{
    if (!w)
        return u"(none)"_s;
    const QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return u"%1 \"%2\""_s.arg(QLatin1String(w->metaObject()->className()), iface ? iface->text(QAccessible::Name) : QString());
}

QStringList namesOf(const QList<QWidget *> &stops)
{
    QStringList names;
    for (QWidget *w : stops)
        names << nameOf(w);
    return names;
}

// Read as the kit reads a screen (checked on its own by the kit's test).
QList<QWidget *> expectedStops(QWidget *screen)
{
    QList<QWidget *> stops = ReadingOrder::of(screen);
    stops.removeIf([screen](const QWidget *w) { return !isStop(w, screen->window()); });
    return stops;
}

// The Dashboard's parts in the order they are read, whichever way the main row lies.
int partOf(const DashboardView *dashboard, const QWidget *stop)
{
    const QWidget *parts[] = {dashboard->card(), dashboard->projectList(), dashboard->nextSteps()};
    for (int i = 0; i < 3; ++i)
        if (parts[i]->isAncestorOf(stop))
            return i + 1;
    return 0;
}

// Tab from the screen's first stop until the keyboard leaves it or comes round again.
QList<QWidget *> walkedStops(QWidget *screen)
{
    const QList<QWidget *> all = ReadingOrder::of(screen);
    const auto first = std::find_if(all.cbegin(), all.cend(), [&](QWidget *w) { return isStop(w, screen->window()); });
    if (first == all.cend())
        return {};
    (*first)->setFocus(Qt::TabFocusReason);
    QList<QWidget *> seen;
    for (QWidget *at = QApplication::focusWidget(); at && screen->isAncestorOf(at) && !seen.contains(at);
         at = QApplication::focusWidget()) {
        seen << at;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return seen;
}

void settle(AppContext &context)
{
    for (int round = 0; round < 2; ++round) {
        QTRY_VERIFY(!context.sessionLog.busy() && context.sessionLog.pool().activeThreadCount() == 0);
        QTest::qWait(40);
    }
}

void pickMode(YourTimeView *card, YourTimeMode mode)
{
    const QList<QAction *> items = card->viewPicker()->menu()->actions();
    const auto at = std::find(std::begin(YourTimeModeInfo::allCases), std::end(YourTimeModeInfo::allCases), mode);
    items.at(at - std::begin(YourTimeModeInfo::allCases))->trigger();
}

// Projects by the grouping switch, then the first entity whose details offer "Inspect project".
void openDetails(AppContext &context, YourTimeView *card)
{
    card->groupingSwitch()->segment(TimeGrouping::projects)->click();
    settle(context);
    for (const BarGraphRow *row : card->barGraph()->rows()) {
        card->select(row->entity().id);
        if (card->companion()->inspectButton()) {
            QTRY_VERIFY(card->companion()->isVisible());
            return;
        }
    }
    QFAIL("no entity opens a planned project");
}

void writeNewFigures(AppContext &context, const TestEnvironment &env, DashboardView *dashboard)
{
    const qsizetype bars = dashboard->card()->barGraph()->rows().size();
    QVERIFY(FakeTracker(env.dataDir())
                .appendRow({{"project", u"Loose end"_s},
                            {"app", u"Krita"_s},
                            {"date", kToday.toString(Qt::ISODate)},
                            {"duration", 1800}}));
    Q_EMIT context.dataChanges.dataChanged();
    settle(context);
    QCOMPARE(dashboard->card()->barGraph()->rows().size(), bars + 1);
}

} // namespace

// A keyboard user meets the Dashboard's stops in the order it is read, top to bottom
// and the "Your time" card before the list beside it, whichever of its parts were made
// after the screen: the graph of the mode picked, the details' link, rows new figures add.
class TestDashboardTabOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tabFollowsReading_data();
    void tabFollowsReading();

private:
    FakeUserServices m_services; // the welcome wizard asks about the agent
};

void TestDashboardTabOrder::initTestCase()
{
    QAccessible::setActive(true);
    ViewportAccessible::install();
}

void TestDashboardTabOrder::tabFollowsReading_data()
{
    QTest::addColumn<YourTimeMode>("mode");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("width"); // of the window: the main row is side by side in the wide one

    QTest::newRow("orbs") << YourTimeMode::orbs << State::plain << 1300;
    QTest::newRow("bars") << YourTimeMode::bars << State::plain << 1300;
    QTest::newRow("luminous") << YourTimeMode::luminous << State::plain << 1300;
    QTest::newRow("bars, narrow") << YourTimeMode::bars << State::plain << 1000;
    QTest::newRow("orbs, details") << YourTimeMode::orbs << State::details << 1300;
    QTest::newRow("bars, details") << YourTimeMode::bars << State::details << 1300;
    QTest::newRow("luminous, details, narrow") << YourTimeMode::luminous << State::details << 1000;
    QTest::newRow("bars, new figures") << YourTimeMode::bars << State::newFigures << 1300;
    QTest::newRow("luminous, new figures") << YourTimeMode::luminous << State::newFigures << 1300;
}

void TestDashboardTabOrder::tabFollowsReading()
{
    QFETCH(YourTimeMode, mode);
    QFETCH(State, state);
    QFETCH(int, width);

    TestEnvironment env;
    FakeClock clock(QDateTime(kToday, QTime(12, 0)));
    QVERIFY(RealisticDataFolder::write(env, kToday, 600));
    AppContext &context = AppContext::process();
    // The screen comes up in another mode, and the user picks this one.
    context.preferences.setYourTimeMode(mode == YourTimeMode::bars ? YourTimeMode::luminous : YourTimeMode::bars);
    ContentView content(context);
    content.resize(width, 820);
    content.show();
    content.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&content));
    if (QDialog *welcome = content.prompt()) {
        welcome->reject();
        content.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&content));
    }
    content.setSelected(AppTab::dashboard);
    auto *dashboard = qobject_cast<DashboardView *>(content.mainPane()->screen());
    QVERIFY(dashboard);
    settle(context);
    pickMode(dashboard->card(), mode);
    settle(context);
    if (state == State::details)
        openDetails(context, dashboard->card());
    if (state == State::newFigures)
        writeNewFigures(context, env, dashboard);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(20);
    QCOMPARE(dashboard->mainRow()->wide(), width > 1200);

    const QStringList expected = namesOf(expectedStops(dashboard));
    QVERIFY(expected.size() > 8);
    const QList<QWidget *> walked = walkedStops(dashboard);
    if (namesOf(walked) != expected) // the whole of both, past what a failure message holds
        qWarning("Tab met:\n    %s\nas read:\n    %s", qPrintable(namesOf(walked).join(u"\n    ")),
                 qPrintable(expected.join(u"\n    ")));
    QCOMPARE(namesOf(walked), expected);
    for (qsizetype i = 1; i < walked.size(); ++i)
        QVERIFY2(partOf(dashboard, walked.at(i - 1)) <= partOf(dashboard, walked.at(i)), qPrintable(nameOf(walked.at(i))));
    if (state == State::details) // the link under Close, in the details' own reading
        QCOMPARE(nameOf(walked.value(walked.indexOf(dashboard->card()->companion()->inspectButton()) - 1)),
                 u"BorderlessButton \"Close\""_s);
}

QTEST_MAIN(TestDashboardTabOrder)
#include "tst_dashboard_tab_order.moc"
