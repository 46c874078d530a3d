/*
 * Shows the inspector sheet with hand-built inputs and checks its buttons, chip menus, figures,
 * charts and subtitle. Callbacks append a line to m_calls, so a test can compare what was reported
 * and in which order. init() gives each test a new environment and an empty list. reelInputs()
 * loads the session log when it is called, so a test that needs activity writes the log first.
 * Calling setInputs() on a shown sheet exercises the refresh.
 */
#include "models/ProjectsBoard.h"
#include "engine/SessionLog.h"
#include "projects/InspectorCharts.h"
#include "kit/OneLineLabel.h"
#include "projects/ProjectInspector.h"
#include "projects/ProjectSessionChip.h"
#include "projects/TextButton.h"
#include "style/AppAppearance.h"
#include "support-ui/Screenshots.h"
#include "support/BoardFixture.h"
#include "support/TestEnvironment.h"

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace BoardFixture;

// The inspector sheet: its sections, its callbacks and its updates while open.
class TestProjectInspector : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void buttonsReportAndNeverClose();
    void chipActionsNameTheirSession();
    void sectionsFollowTheFigures();
    void cutSubtitleKeepsItsLineAsTooltip_data();
    void cutSubtitleKeepsItsLineAsTooltip();
    void refreshKeepsItOpenAndScrolled();
    void screenshots();

private:
    // With more than one session, the first is "Reel" and the rest are "Cut 1", "Cut 2" and so on.
    ProjectInspectorInputs reelInputs(int sessions = 1) const;
    std::unique_ptr<TestEnvironment> m_env;
    QStringList m_calls;
    ProjectInspectorActions m_actions;
};

// Runs before each test and each data row. The fixed US English locale keeps texts such as "Mar 4"
// the same on every machine.
void TestProjectInspector::init()
{
    QLocale::setDefault(QLocale(u"en_US"_s));
    m_env = std::make_unique<TestEnvironment>();
    m_calls.clear();
    // Builds a callback that logs its label and the session name. The label is captured by value
    // because the callback outlives this call.
    const auto record = [this](const QString &what) {
        return [this, what](const QString &name) { m_calls.append(what + u" "_s + name); };
    };
    m_actions.onEdit = [this] { m_calls.append(u"edit"_s); };
    m_actions.onGenerateInvoice = [this] { m_calls.append(u"invoice"_s); };
    m_actions.onAssign = [this](const QString &name, const QString &id) {
        m_calls.append(u"assign "_s + name + u" "_s + id);
    };
    m_actions.onUnassign = record(u"unassign"_s);
    m_actions.onResetAuto = record(u"reset"_s);
    m_actions.onSplit = record(u"split"_s);
    m_actions.onMerge = record(u"merge"_s);
    m_actions.onDelete = record(u"delete"_s);
    m_actions.onInspectSession = record(u"inspect"_s);
}

void TestProjectInspector::cleanup()
{
    m_env.reset();
}

// Tracked time is set by hand and does not follow from the sessions: 32400 s is 9 h against an
// estimate of 7.5 h, so the project starts out over its estimate.
ProjectInspectorInputs TestProjectInspector::reelInputs(int sessions) const
{
    ProjectInspectorInputs in;
    in.project.id = u"P"_s;
    in.project.name = u"Brand film"_s;
    in.project.price = 5000;
    in.project.estimatedHours = 7.5;
    for (int i = 0; i < sessions; ++i)
        in.sessions.append({i == 0 ? u"Reel"_s : u"Cut %1"_s.arg(i), 3600, u"2024-03-04"_s, u"Blender"_s});
    in.trackedSeconds = 32400;
    in.stickyNames = {u"Reel"_s};
    in.assignTargets = {{u"Q"_s, u"Podcast"_s}};
    in.canInvoice = true;
    in.log = SessionLog::load(); // as the board last read it
    return in;
}

void TestProjectInspector::buttonsReportAndNeverClose()
{
    ProjectInspector sheet(reelInputs(), m_actions);
    // Unlike exec(), open() returns at once, so the test can go on clicking while the dialog is
    // up.
    sheet.open();
    QCOMPARE(sheet.size(), QSize(520, 620));
    QTest::mouseClick(sheet.editButton(), Qt::LeftButton);
    QTest::mouseClick(sheet.invoiceButton(), Qt::LeftButton);
    QCOMPARE(m_calls, (QStringList{u"edit"_s, u"invoice"_s}));
    QVERIFY(sheet.isVisible());

    ProjectInspectorInputs in = reelInputs();
    in.canInvoice = false;
    sheet.setInputs(in);
    QVERIFY(!sheet.invoiceButton()->isVisibleTo(&sheet));

    QSignalSpy rejected(&sheet, &QDialog::rejected);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    QCOMPARE(rejected.size(), 1);
    // Escape closes the dialog without reporting anything: the count is still the two clicks from
    // before.
    QCOMPARE(m_calls.size(), 2);
}

void TestProjectInspector::chipActionsNameTheirSession()
{
    ProjectInspector sheet(reelInputs(), m_actions);
    QCOMPARE(sheet.chips().size(), 1);
    ProjectSessionChip *chip = sheet.chips().first();
    QVERIFY(chip->inputs().showUnassign);
    QVERIFY(chip->inputs().hasSticky);
    // The caller owns the menu, so it is held here and freed at the end of the test.
    std::unique_ptr<QMenu> menu(chip->buildMenu());
    QVERIFY(menu);
    // Items in a submenu must match the whole text, while a top-level item need only start with
    // it. An action's submenu is searched before the action itself.
    const auto trigger = [&menu](const QString &prefix) {
        for (QAction *action : menu->actions()) {
            if (action->menu()) {
                for (QAction *sub : action->menu()->actions()) {
                    if (sub->text() == prefix)
                        return sub->trigger();
                }
            }
            if (action->text().startsWith(prefix))
                return action->trigger();
        }
        // QFAIL returns only from this lambda. The test is marked as failed, but the remaining
        // triggers still run.
        QFAIL(qPrintable(u"no item "_s + prefix));
    };
    trigger(u"Inspect"_s);
    trigger(u"Podcast"_s);
    trigger(u"Move to Unassigned"_s);
    trigger(u"Reset to automatic"_s);
    trigger(u"Split"_s);
    trigger(u"Merge"_s);
    trigger(u"Delete"_s);
    // Assigning reports the id of the target, "Q", and not the "Podcast" shown in the menu.
    QCOMPARE(m_calls, (QStringList{u"inspect Reel"_s, u"assign Reel Q"_s, u"unassign Reel"_s, u"reset Reel"_s,
                                   u"split Reel"_s, u"merge Reel"_s, u"delete Reel"_s}));
}

void TestProjectInspector::sectionsFollowTheFigures()
{
    // Must come before reelInputs(), which loads the log that the activity bars are drawn from.
    writeLog(*m_env, {row(u"Reel"_s, u"2024-03-04"_s, u"Blender"_s, 3600)});
    ProjectInspector sheet(reelInputs(), m_actions);
    sheet.show();
    QCOMPARE(sheet.figure(u"Remaining"_s), u"1h 30m over"_s);
    QVERIFY(sheet.projectionSection()->isVisibleTo(&sheet));
    QVERIFY(sheet.projectionBar()->over());
    // 9 h of 7.5 h would be 1.2, so the fraction is capped at 1 and over() carries the excess.
    QCOMPARE(sheet.projectionBar()->fraction(), 1.0);
    QVERIFY(sheet.activitySection()->isVisibleTo(&sheet));
    // The only day in the log is also the busiest, so its bar has the full height of 60 px.
    QCOMPARE(sheet.activityBars()->barRect(0).height(), 60.0);
    QCOMPARE(sheet.activityBars()->toolTipFor(0), u"Mar 4: 1h 00m"_s);
    QCOMPARE(sheet.activityBars()->dayAt(QPointF(5, 5)), 0);

    // Without a log the activity goes; a day with no time is a 2 px bar.
    QFile::remove(m_env->dataFile(u"sessions.json"_s));
    // Built after the file is removed, so that the log it loads has no sessions.
    ProjectInspectorInputs in = reelInputs();
    in.project.estimatedHours.reset();
    // No estimate means nothing to project against, so that section is hidden as well.
    sheet.setInputs(in);
    QVERIFY(!sheet.activitySection()->isVisibleTo(&sheet));
    QVERIFY(!sheet.projectionSection()->isVisibleTo(&sheet));
    writeLog(*m_env, {row(u"Reel"_s, u"2024-03-04"_s, u"Blender"_s, 0)});
    sheet.setInputs(reelInputs());
    QCOMPARE(sheet.activityBars()->barRect(0).height(), 2.0);
}

void TestProjectInspector::cutSubtitleKeepsItsLineAsTooltip_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << u"Acme"_s << false;
    QTest::newRow("long") << u"Harbor & Northwind Creative Partnerships International Holdings and Subsidiaries "
                             u"of the Pacific Northwest"_s
                          << true;
}

// The client and the session count are one line: where a long client name cuts it,
// the whole line, count included, is its tooltip.
void TestProjectInspector::cutSubtitleKeepsItsLineAsTooltip()
{
    QFETCH(QString, client);
    QFETCH(bool, cut);
    ProjectInspectorInputs in = reelInputs(3);
    in.project.clientName = client;
    ProjectInspector sheet(in, m_actions);
    sheet.show();
    // Whether the line is cut depends on the label's width, which is settled only once the sheet
    // has been laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    const OneLineLabel *line = sheet.subtitle();
    QCOMPARE(line->text(), client + u" \u00B7 3 sessions"_s);
    QCOMPARE(line->isCut(), cut);
    // A line that fits has no tooltip, which would only repeat it.
    QCOMPARE(line->toolTip(), cut ? line->text() : QString());
}

void TestProjectInspector::refreshKeepsItOpenAndScrolled()
{
    // Thirty chips make the content tall enough to scroll by 200 px, which the check below
    // confirms.
    ProjectInspector sheet(reelInputs(30), m_actions);
    sheet.open();
    QCoreApplication::processEvents();
    QScrollBar *bar = sheet.scrollArea()->verticalScrollBar();
    QVERIFY(bar->maximum() > 200);
    bar->setValue(200);
    // A QPointer turns null when its chip is deleted, so rebuilding the chips would fail the last
    // comparison instead of leaving a dangling pointer.
    QPointer<ProjectSessionChip> kept = sheet.chips()[5];
    ProjectInspectorInputs in = reelInputs(30);
    in.trackedSeconds = 36000;
    in.project.estimatedHours = 40;
    sheet.setInputs(in);
    // Runs the pending layout work, in which a lost scroll position would show.
    QCoreApplication::processEvents();
    QVERIFY(sheet.isVisible());
    QCOMPARE(bar->value(), 200);
    // 40 h estimated less 36000 s, or 10 h, tracked.
    QCOMPARE(sheet.figure(u"Remaining"_s), u"30h 00m left"_s);
    QCOMPARE(sheet.chips()[5], kept.data()); // chips of names still listed are reused
}

// HOURLOOM_SCREENSHOTS=/some/folder draws the inspector of a realistic project.
void TestProjectInspector::screenshots()
{
    if (Screenshots::folder().isEmpty())
        QSKIP("HOURLOOM_SCREENSHOTS not set");
    writeRealisticBoard(*m_env);
    ProjectsBoard board;
    // Fills the snapshot from the files just written, before the loop reads its projects.
    board.data().refresh();
    Screenshots::inBothAppearances([&](const QString &scheme) {
        for (const PlannedProject &p : board.data().snapshot().projects) {
            ProjectInspectorInputs in = board.sheetInputs().inspectorInputs(p);
            // Changed only in this copy of the inputs, so that each project has a price and an
            // estimate to draw.
            in.project.price = 4800;
            in.project.estimatedHours = 12;
            ProjectInspector sheet(in, m_actions);
            sheet.show();
            QTest::qWait(80);
            // The project's id in the name keeps the pictures of one run apart.
            Screenshots::save(&sheet, u"inspector-"_s + p.id, scheme);
        }
    });
}

QTEST_MAIN(TestProjectInspector)
#include "tst_project_inspector.moc"
