/*
 * Drives a ProjectsBoard over JSON files and checks both what it shows and what it writes back.
 * Most tests write the log, the projects and the corrections, build a board, refresh it, then
 * compare the snapshot, the selection, the sheet inputs or the files after an edit. The order
 * matters, since the snapshot is filled by refresh and files written later are not yet in it.
 * Every test function and data row gets a new environment and a fixed clock.
 */
#include "models/ProjectsBoard.h"
#include "support/BoardFixture.h"
#include "support/FakeClock.h"
#include "support/FakeTracker.h"
#include "support/TestEnvironment.h"
#include "support/ZoneOverride.h"

#include "data/ClientDraftsStore.h"
#include "data/DayText.h"
#include "data/PlannedProjectsStore.h"
#include "data/ProjectsStore.h"
#include "engine/ProjectAssignment.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace BoardFixture;

namespace {
// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QStringList names(const QList<SessionSummary> &list)
{
    QStringList out;
    for (const SessionSummary &s : list)
        out.append(s.name);
    return out;
}
QStringList ids(const QList<PlannedProject> &projects)
{
    QStringList out;
    for (const PlannedProject &p : projects)
        out.append(p.id);
    return out;
}
} // namespace

// The board's model over real files in a private data folder.
class TestProjectsBoardData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init and cleanup around each test function and around each row of a data-driven
    // one, so rows don't see each other's files.
    void init();
    void cleanup();

    void tallySessions();
    void billedTest_data();
    void billedTest();
    void orders();
    void startDayAcrossClockChanges_data();
    void startDayAcrossClockChanges();
    void undecodableLogKeepsCards();
    void selectionFollowsRefresh();
    void hideBilledDefaultsOnAndPersists();
    void inboxTaps();
    void cardHoverInEitherOrder();
    void sessionLocations();
    void invoiceAndInspectorInputs();
    void commitDelete();
    void commitDeleteStopsWhenNothingWasRemoved();
    void commitDeleteRefusesUnusableFiles_data();
    void commitDeleteRefusesUnusableFiles();
    void commitDeleteTakesOnlyWhatTheAlertShowed_data();
    void commitDeleteTakesOnlyWhatTheAlertShowed();
    void finishInvoice();
    void finishInvoiceWithUnusableCorrections();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<FakeClock> m_clock;
};

void TestProjectsBoardData::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // The 250 milliseconds are there to be dropped: finishInvoice expects a stored time of
    // 15:30:45 exactly.
    m_clock = std::make_unique<FakeClock>(QDateTime(QDate(2024, 5, 2), QTime(15, 30, 45, 250), Qt::UTC));
}

void TestProjectsBoardData::cleanup()
{
    // Released in the reverse of the order init built them, so the clock never outlives the
    // environment it was set up in.
    m_clock.reset();
    m_env.reset();
}

void TestProjectsBoardData::tallySessions()
{
    // The first two rows have no usable name and show up in no list. The three Reel rows add up to
    // 100 + 100 + 40 = 240 seconds, and the undated one leaves the latest date at 2024-03-04. A
    // negative duration is kept as it is.
    writeLog(*m_env, {
        QJsonObject{{u"duration"_s, 50}},                 // no session name
        row(u""_s, u"2024-03-01"_s, u"Blender"_s, 70),     // empty name
        row(u"  "_s, u"2024-03-01"_s, QString(), 5),       // blanks are a name
        row(u"Reel"_s, u"2024-03-02"_s, u"Resolve"_s, 100),
        row(u"Reel"_s, u"2024-03-04"_s, u"Blender"_s, 100),
        row(u"Reel"_s, QString(), u""_s, 40),
        row(u"Cut"_s, u"2024-03-01"_s, u"Premiere"_s, -30),
    });
    m_env->writeDataFile(u"v2_client_profiles.json"_s,
                         R"({"Acme": {"color": "#FF8800"}, "Bad": {"color": "orange"}, "None": {}})");
    writeCorrections(*m_env, {{u"ghost"_s, u"P1"_s}});

    ProjectsBoard board;
    QSignalSpy changed(&board.data(), &BoardSnapshotModel::changed);
    board.data().refresh();
    QCOMPARE(changed.size(), 1);
    const ProjectsBoardSnapshot &s = board.data().snapshot();
    // Newest day first. Cut and the blank name share 2024-03-01, so the name decides, in
    // descending order: "C" sorts above a space.
    QCOMPARE(names(s.unassignedAll), (QStringList{u"Reel"_s, u"Cut"_s, u"  "_s}));
    const SessionSummary reel = *board.data().sessionByName(u"Reel"_s);
    QCOMPARE(reel.seconds, 240);
    QCOMPARE(reel.lastDate, u"2024-03-04"_s);
    QCOMPARE(reel.app, u"Resolve"_s); // equal seconds: the application met first
    QCOMPARE(board.data().sessionByName(u"Cut"_s)->seconds, -30);
    QCOMPARE(board.data().sessionByName(u"  "_s)->app, std::nullopt);
    QCOMPARE(s.allSessions, s.unassignedAll);
    QCOMPARE(s.stickyKeys, QSet<QString>{u"ghost"_s}); // a correction no session uses
    // Only a profile with a readable hex colour gets an entry. The word "orange" and a profile
    // without a colour are both left out, so no invalid colour reaches the map.
    QCOMPARE(s.clientColors.keys(), QList<QString>{u"Acme"_s});
    QCOMPARE(s.clientColors.value(u"Acme"_s), QColor(0xFF, 0x88, 0x00));

    board.data().refresh(); // nothing changed on disk
    // The spy still holds the one signal from the first refresh: reading the same content again
    // must not emit changed.
    QCOMPARE(changed.size(), 1);
}

void TestProjectsBoardData::billedTest_data()
{
    QTest::addColumn<QJsonArray>("billed");
    QTest::addColumn<bool>("fully");
    // A session counts as billed only when all of its rows are, so two out of three is not enough.
    QTest::newRow("two of three") << QJsonArray{true, true, false} << false;
    QTest::newRow("all") << QJsonArray{true, true, true} << true;
    QTest::newRow("none carry it") << QJsonArray{QJsonValue(), QJsonValue()} << false;
}

void TestProjectsBoardData::billedTest()
{
    QFETCH(QJsonArray, billed);
    QFETCH(bool, fully);
    QJsonArray rows;
    // A null value in the data row becomes nullopt, so the log row is written without a billed
    // value, which differs from one that says false.
    for (const QJsonValue &b : billed)
        rows.append(row(u"Reel"_s, u"2024-03-01"_s, QString(), 10,
                        b.isBool() ? std::optional(b.toBool()) : std::nullopt));
    writeLog(*m_env, rows);
    ProjectsBoard board;
    board.data().refresh();
    QCOMPARE(board.data().snapshot().billedNames.contains(u"Reel"_s), fully);
    // No rows at all is not fully billed, though the two counts are equal; a bare comparison of
    // billed with total would get this wrong.
    QVERIFY(!BoardRules::fullyBilled(0, 0));
}

void TestProjectsBoardData::orders()
{
    // Four sessions are dated and one is not. The three that share a day sort by descending
    // character code, where lower case lies above upper case: alpha, then Zeta, then Beta. The
    // undated one goes last.
    writeLog(*m_env, {row(u"Beta"_s, u"2024-03-01"_s, {}, 1), row(u"undated"_s, {}, {}, 1),
                      row(u"alpha"_s, u"2024-03-01"_s, {}, 1), row(u"Old"_s, u"2023-12-31"_s, {}, 1),
                      row(u"Zeta"_s, u"2024-03-01"_s, {}, 1)});
    writeProjects(*m_env, {
        project(u"closed-new"_s, u"C"_s, {}, u"2025-01-01T00:00:00Z"_s, u"2024-02-01T00:00:00Z"_s),
        project(u"tie-1"_s, u"T1"_s, {}, u"2024-02-01T00:00:00Z"_s),
        project(u"no-start"_s, u"N"_s), // created 2024-01-01
        project(u"tie-2"_s, u"T2"_s, {}, u"2024-02-01T00:00:00Z"_s),
        project(u"future"_s, u"F"_s, {}, u"2030-01-01T00:00:00Z"_s),
    });
    ProjectsBoard board;
    board.data().refresh();
    QCOMPARE(names(board.data().snapshot().unassignedAll),
             (QStringList{u"alpha"_s, u"Zeta"_s, u"Beta"_s, u"Old"_s, u"undated"_s}));
    // Open projects come first, latest start first. The two ties keep the order of the file, and
    // no-start is placed by its creation date, 2024-01-01. The closed project comes last even
    // though its 2025 start is later than that of the ties.
    QCOMPARE(ids(board.data().snapshot().projects),
             (QStringList{u"future"_s, u"tie-1"_s, u"tie-2"_s, u"no-start"_s, u"closed-new"_s}));
}

void TestProjectsBoardData::startDayAcrossClockChanges_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");         // the day the clocks change
    QTest::addColumn<QString>("startDate"); // midday of that day, in UTC
    // By midday the change is over, so the new offset applies: New York is then at UTC-4, which
    // makes 12:00 local 16:00Z. In the autumn row it is back at UTC-5, hence 17:00Z.
    QTest::newRow("spring forward at 2:00") << QByteArray("America/New_York") << QDate(2025, 3, 9)
                                            << u"2025-03-09T16:00:00Z"_s;
    QTest::newRow("fall back at 2:00") << QByteArray("America/New_York") << QDate(2024, 11, 3)
                                       << u"2024-11-03T17:00:00Z"_s;
    // In Havana the clocks go from 0:00 straight to 1:00, so this day has no midnight and its
    // start must be found some other way.
    QTest::newRow("midnight skipped") << QByteArray("America/Havana") << QDate(2025, 3, 9)
                                      << u"2025-03-09T16:00:00Z"_s;
}

// Sessions whose latest day is the clock-change day, or either side of it, several on
// each day, held back by a project starting that day.
void TestProjectsBoardData::startDayAcrossClockChanges()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    QFETCH(QString, startDate);
    // Set before any day is turned into local time, so the midnights below and the board's refresh
    // work in the zone of the row.
    const ZoneOverride inZone(zone.constData());
    QJsonArray rows;
    for (int offset : {-1, 0, 1}) {
        // The number in the name is the offset plus one: 0 is the day before the change, 1 the day
        // itself and 2 the day after.
        for (const QString &take : {u"one"_s, u"two"_s})
            rows.append(row(u"acme promo %1 %2"_s.arg(offset + 1).arg(take), DayText::format(day.addDays(offset)), {}, 10));
    }
    writeLog(*m_env, rows);
    writeProjects(*m_env, {project(u"p"_s, u"Promo"_s, u"Acme"_s, startDate)});
    DayText::LocalMidnights midnights;
    // Day 0 is asked for again at the end, after other days have been looked up, so an answer
    // remembered from the first time is checked too.
    for (int offset : {-1, 0, 1, 0}) {
        const QString text = DayText::format(day.addDays(offset));
        const QDateTime kept = *midnights.of(text), local = *DayText::localMidnight(text);
        // QDateTime compares as an instant, so the local date and time are compared separately to
        // catch a value that is right in UTC but shown in another zone.
        QCOMPARE(kept.toMSecsSinceEpoch(), local.toMSecsSinceEpoch());
        QCOMPARE(kept.date(), local.date());
        QCOMPARE(kept.time(), local.time());
    }
    ProjectsBoard board;
    board.data().refresh();
    const ProjectsBoardSnapshot &s = board.data().snapshot();
    const auto nameSet = [](const QList<SessionSummary> &list) {
        const QStringList all = names(list);
        return QSet<QString>(all.begin(), all.end());
    };
    // The project starts at midday, yet sessions dated that day belong to it: the start counts by
    // whole local day. Only the two from the day before stay unassigned.
    QCOMPARE(nameSet(s.sessionsByProject.value(u"p"_s)),
             (QSet{u"acme promo 1 one"_s, u"acme promo 1 two"_s, u"acme promo 2 one"_s, u"acme promo 2 two"_s}));
    QCOMPARE(nameSet(s.unassignedAll), (QSet{u"acme promo 0 one"_s, u"acme promo 0 two"_s}));
}

void TestProjectsBoardData::undecodableLogKeepsCards()
{
    // The second duration is not a whole number. That one row makes the whole log unusable, so
    // session A, which is fine by itself, is missing too, while the projects, read from their own
    // file, still appear.
    m_env->writeDataFile(u"sessions.json"_s,
                         R"({"sessions": [{"project": "A", "duration": 10}, {"project": "B", "duration": 12.5}]})");
    writeProjects(*m_env, {project(u"P"_s, u"Promo"_s)});
    ProjectsBoard board;
    board.data().refresh();
    QVERIFY(board.data().snapshot().allSessions.isEmpty());
    QVERIFY(board.data().snapshot().unassignedAll.isEmpty());
    QCOMPARE(board.data().snapshot().projects.size(), 1);
}

void TestProjectsBoardData::selectionFollowsRefresh()
{
    writeLog(*m_env, {row(u"A"_s, u"2024-03-03"_s, {}, 10), row(u"B"_s, u"2024-03-02"_s, {}, 10),
                      row(u"Paid"_s, u"2024-03-01"_s, {}, 10, true)});
    writeProjects(*m_env, {project(u"P"_s, u"Promo"_s)});
    ProjectsBoard board;
    board.data().refresh();
    QVERIFY(board.data().hideBilled());
    QCOMPARE(names(board.data().unassignedShown()), (QStringList{u"A"_s, u"B"_s}));

    // Paid can only be tapped while billed sessions are shown, so the filter is off for the two
    // taps and on again afterwards.
    board.data().setHideBilled(false);
    board.selection().handleInboxTap(u"Paid"_s, Qt::NoModifier);
    board.selection().handleInboxTap(u"A"_s, Qt::ControlModifier); // A becomes the anchor
    board.data().setHideBilled(true);
    // Hiding a session doesn't deselect it. The raw selection keeps Paid, while orderedSelection
    // gives only what the inbox shows.
    QCOMPARE(board.selection().selection().names, (QSet<QString>{u"A"_s, u"Paid"_s}));
    QCOMPARE(board.selection().orderedSelection(), QStringList{u"A"_s}); // hidden billed left out

    // The correction moves A out of the inbox and into P, so the refresh must drop it from the
    // selection, and the anchor with it, or a later range would start from a session that is no
    // longer listed. Correction keys are in lower case.
    writeCorrections(*m_env, {{u"a"_s, u"P"_s}});
    board.data().refresh();
    QCOMPARE(board.selection().selection().names, QSet<QString>{u"Paid"_s}); // still in the inbox, only hidden
    QCOMPARE(board.selection().selection().anchor, std::nullopt);
    QCOMPARE(names(board.data().snapshot().sessionsByProject.value(u"P"_s)), QStringList{u"A"_s});
}

void TestProjectsBoardData::inboxTaps()
{
    // The dates fix the inbox order as A, B, Paid, C, D. Paid is billed and hidden by default, so
    // every range that crosses it has to skip it.
    writeLog(*m_env, {row(u"A"_s, u"2024-03-05"_s, {}, 1), row(u"B"_s, u"2024-03-04"_s, {}, 1),
                      row(u"Paid"_s, u"2024-03-03"_s, {}, 1, true), row(u"C"_s, u"2024-03-02"_s, {}, 1),
                      row(u"D"_s, u"2024-03-01"_s, {}, 1)});
    ProjectsBoard board;
    board.data().refresh();
    board.selection().handleInboxTap(u"B"_s, Qt::NoModifier);
    board.selection().handleInboxTap(u"B"_s, Qt::NoModifier); // the only selected one: cleared
    QVERIFY(board.selection().selection().names.isEmpty());
    QCOMPARE(board.selection().selection().anchor, std::nullopt);

    board.selection().handleInboxTap(u"A"_s, Qt::NoModifier);
    // Meta and Control both toggle a single session: the first tap adds D beside A, the next takes
    // it away again.
    board.selection().handleInboxTap(u"D"_s, Qt::MetaModifier);
    board.selection().handleInboxTap(u"D"_s, Qt::ControlModifier); // removed, still the anchor
    QCOMPARE(board.selection().selection().names, QSet<QString>{u"A"_s});
    // A plain Shift range replaces the selection, which is why A is gone afterwards.
    board.selection().handleInboxTap(u"B"_s, Qt::ShiftModifier); // from D up to B, the hidden billed one left out
    const QSet<QString> fromBelow = board.selection().selection().names;
    QCOMPARE(fromBelow, (QSet<QString>{u"B"_s, u"C"_s, u"D"_s}));
    QCOMPARE(board.selection().orderedSelection(), (QStringList{u"B"_s, u"C"_s, u"D"_s}));
    QCOMPARE(board.selection().dragNamesFor(u"C"_s), (QStringList{u"B"_s, u"C"_s, u"D"_s}));
    QCOMPARE(board.selection().dragNamesFor(u"A"_s), QStringList{u"A"_s}); // an unselected chip carries itself

    // The same range taken downwards, with B as the anchor, must select the same three sessions.
    board.selection().handleInboxTap(u"B"_s, Qt::NoModifier);
    board.selection().handleInboxTap(u"D"_s, Qt::ShiftModifier);
    QCOMPARE(board.selection().selection().names, fromBelow);

    board.selection().clearSelection();
    board.selection().handleInboxTap(u"C"_s, Qt::ShiftModifier); // no anchor: a plain click
    QCOMPARE(board.selection().selection().names, QSet<QString>{u"C"_s});
    // The anchor is C from the tap before, so the range runs up to A and again leaves out Paid.
    board.selection().handleInboxTap(u"A"_s, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(board.selection().selection().names, (QSet<QString>{u"A"_s, u"B"_s, u"C"_s}));
}

void TestProjectsBoardData::cardHoverInEitherOrder()
{
    // Moving between two cards can report enter and leave in either order. A leave may clear the
    // target only if it comes from the card that is the target now; otherwise A's late leave would
    // wipe out B.
    ProjectsBoard board;
    board.selection().setCardHovered(u"A"_s, true);
    board.selection().setCardHovered(u"B"_s, true); // B announced before A's leave
    board.selection().setCardHovered(u"A"_s, false);
    QCOMPARE(board.selection().dropTargetId(), u"B"_s);
    board.selection().setCardHovered(u"B"_s, false);
    board.selection().setCardHovered(u"A"_s, true);
    board.selection().setCardHovered(u"A"_s, false); // A's leave before B's enter
    board.selection().setCardHovered(u"B"_s, true);
    QCOMPARE(board.selection().dropTargetId(), u"B"_s);
    board.selection().setCardHovered(u"B"_s, false);
    QCOMPARE(board.selection().dropTargetId(), std::nullopt);
}

void TestProjectsBoardData::hideBilledDefaultsOnAndPersists()
{
    {
        // The inner scope destroys the first board before the next one is built, so the second can
        // learn the choice only from the stored settings.
        ProjectsBoard board;
        QVERIFY(board.data().hideBilled());
        board.data().setHideBilled(false);
    }
    QCOMPARE(UserDefaults::open()->value(u"v2_projects_hide_billed"_s).toBool(), false);
    ProjectsBoard next;
    QVERIFY(!next.data().hideBilled());
}

void TestProjectsBoardData::sessionLocations()
{
    // The names cover the cases: in a project and a draft, in the log alone, in a draft alone, and
    // the session that is being asked about.
    writeLog(*m_env, {row(u"Both"_s, {}, {}, 1), row(u"LogOnly"_s, {}, {}, 1), row(u"Self"_s, {}, {}, 1)});
    m_env->writeDataFile(u"projects.json"_s, R"({"Promo": ["Both", "Self"]})");
    m_env->writeDataFile(u"v2_client_drafts.json"_s, R"({"Acme": ["Both", "DraftOnly", "Self"]})");
    ProjectsBoard board;
    board.data().refresh();
    const SessionLocations locations = board.sheetInputs().existingSessionLocations(u"Self"_s);
    // Both is in a project and in a draft; the project wins.
    QCOMPARE(locations.value(u"Both"_s), u"in project Promo"_s);
    QCOMPARE(locations.value(u"DraftOnly"_s), u"in Acme's draft"_s);
    // A missing key and a session with no place both read as nullopt through value, so contains
    // has to tell them apart.
    QVERIFY(locations.contains(u"LogOnly"_s));
    QCOMPARE(locations.value(u"LogOnly"_s), std::nullopt);
    QVERIFY(!locations.contains(u"Self"_s));
    QCOMPARE(locations.size(), 3);
}

void TestProjectsBoardData::invoiceAndInspectorInputs()
{
    writeLog(*m_env, {row(u"S1"_s, u"2024-03-02"_s, u"Blender"_s, 100), row(u"S2"_s, u"2024-03-01"_s, {}, 50),
                      row(u"Loose"_s, {}, {}, 7)});
    writeProjects(*m_env, {project(u"P"_s, u"Promo"_s, u"Acme"_s), project(u"Q"_s, u"Other"_s, u"  "_s),
                           project(u"E"_s, u"Empty"_s, u""_s),
                           project(u"X"_s, u"Closed"_s, u"Acme"_s, {}, u"2024-01-05T00:00:00Z"_s)});
    // S1 and S2 are pinned to P, giving it 100 + 50 = 150 seconds. Loose gives Q 7 seconds, so
    // when Q can't be invoiced the reason is its client and not a lack of time.
    writeCorrections(*m_env, {{u"s1"_s, u"P"_s}, {u"s2"_s, u"P"_s}, {u"loose"_s, u"Q"_s}});
    ProjectsBoard board;
    board.data().refresh();
    // Returns a copy of the project, or an empty one when the id is unknown, so a mistyped id
    // fails in the checks instead of crashing.
    const auto byId = [&](const QString &id) {
        for (const PlannedProject &p : board.data().snapshot().projects)
            if (p.id == id)
                return p;
        return PlannedProject();
    };

    const InvoiceWizardContext context = board.sheetInputs().invoiceContext(byId(u"P"_s));
    QCOMPARE(context.clientName, u"Acme"_s);
    // This test writes no client profiles, so Acme has no colour of its own and the swatch is a
    // hint.
    QVERIFY(context.clientSwatchColor.isHint());
    QCOMPARE(context.totalSeconds, 150);
    QCOMPARE(context.sessionNames, (QStringList{u"S1"_s, u"S2"_s}));
    QVERIFY(!context.clearClientDraftAfter);
    QCOMPARE(board.sheetInputs().invoiceContext(byId(u"E"_s)).clientName, QString());

    QVERIFY(board.data().canInvoice(byId(u"P"_s)));
    QVERIFY(!board.data().canInvoice(byId(u"Q"_s))); // a client of blanks is no client
    QVERIFY(!board.data().canInvoice(byId(u"E"_s))); // empty client, no time
    // X has a real client but is already invoiced; it also has no sessions.
    QVERIFY(!board.data().canInvoice(byId(u"X"_s)));
    QVERIFY(!BoardRules::canInvoice(byId(u"P"_s), 0));

    const ProjectInspectorInputs in = board.sheetInputs().inspectorInputs(byId(u"P"_s));
    QCOMPARE(in.trackedSeconds, 150);
    QCOMPARE(in.stickyNames, (QSet<QString>{u"S1"_s, u"S2"_s}));
    // P is not offered as a target for its own sessions, and the closed X is left out. P does
    // count among the three open projects below.
    QCOMPARE(in.assignTargets, (QList<ProjectRef>{{u"Q"_s, u"Other"_s}, {u"E"_s, u"Empty"_s}}));
    QCOMPARE(board.data().openProjectRefs().size(), 3);

    QList<MergeCandidate> candidates = board.sheetInputs().mergeCandidates(u"S1"_s);
    // S2 and Loose remain: a session can't be merged into itself, but one without a project is
    // still a candidate.
    QCOMPARE(candidates.size(), 2);
    QVERIFY(std::none_of(candidates.begin(), candidates.end(), [](const auto &c) { return c.name == u"S1"_s; }));
}

void TestProjectsBoardData::commitDelete()
{
    // Reel and REEL! are two sessions that share the correction key "reel". Reel's own rows add up
    // to 3600 + 125 = 3725 seconds, shown as 1h 02m with the last 5 seconds cut off.
    m_env->writeDataFile(u"sessions.json"_s, R"({"extra": 1, "sessions": [
        {"project": "Reel", "duration": 3600, "keep": "x"},
        {"project": "REEL!", "duration": 125, "keep": "y"},
        {"project": "Reel", "duration": 125}]})");
    m_env->writeDataFile(u"projects.json"_s, R"({"Promo": ["Reel", "Other"]})");
    m_env->writeDataFile(u"v2_client_drafts.json"_s, R"({"Acme": ["Reel"]})");
    writeCorrections(*m_env, {{u"reel"_s, u"P"_s}});
    ProjectsBoard board;
    board.data().refresh();
    const SessionSummary shown = *board.data().sessionByName(u"Reel"_s);
    QCOMPARE(shown.seconds, 3725);
    QCOMPARE(BoardRules::deleteMessage(shown),
             u"\u201CReel\u201D and every log under it (1h 02m) will be removed from disk. This can't be undone."_s);
    board.edits().commitDelete(shown);

    const QJsonObject log = QJsonDocument::fromJson(m_env->readDataFile(u"sessions.json"_s)).object();
    // The rewrite must carry over fields the board has no use for, both at the top of the log and
    // in the rows that stay.
    QCOMPARE(log.value(u"extra"_s).toInt(), 1);
    QCOMPARE(log.value(u"sessions"_s).toArray().size(), 1);
    QCOMPARE(log.value(u"sessions"_s).toArray().at(0).toObject().value(u"keep"_s).toString(), u"y"_s);
    QCOMPARE(ProjectsStore::loadAll().value(u"Promo"_s), QStringList{u"Other"_s});
    // Reel was the only name in Acme's draft, so the client's entry goes away instead of staying
    // as an empty list.
    QVERIFY(ClientDraftsStore::loadAll().isEmpty());
    QCOMPARE(corrections(*m_env).value(u"reel"_s).toString(), u"P"_s); // "REEL!" still needs it
    QCOMPARE(board.edits().toast(), std::nullopt);

    // With the last session using the key gone, the correction goes too.
    board.edits().commitDelete(*board.data().sessionByName(u"REEL!"_s));
    QVERIFY(corrections(*m_env).isEmpty());
}

void TestProjectsBoardData::commitDeleteStopsWhenNothingWasRemoved()
{
    writeLog(*m_env, {row(u"Reel"_s, {}, {}, 10)});
    // Gone is named in a bundle and a correction but has no row in the log. Since no row is
    // removed, the delete must stop there and leave both references alone.
    m_env->writeDataFile(u"projects.json"_s, R"({"Promo": ["Gone"]})");
    writeCorrections(*m_env, {{u"gone"_s, u"P"_s}});
    const QByteArray bundles = m_env->readDataFile(u"projects.json"_s);
    const QByteArray fixes = m_env->readDataFile(u"v2_session_assignments.json"_s);
    ProjectsBoard board;
    board.data().refresh();
    // Built by hand, because the board has no session of that name to look up.
    board.edits().commitDelete({u"Gone"_s, 10, {}, {}});
    QCOMPARE(m_env->readDataFile(u"projects.json"_s), bundles);
    QCOMPARE(m_env->readDataFile(u"v2_session_assignments.json"_s), fixes);
    QCOMPARE(board.edits().toast()->text, u"Couldn't delete, the session may have already changed. Try again?"_s);
    QVERIFY(!board.edits().toast()->undoable);
}

void TestProjectsBoardData::commitDeleteRefusesUnusableFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("bundles") << u"projects.json"_s;
    QTest::newRow("drafts") << u"v2_client_drafts.json"_s;
    QTest::newRow("manual assignments") << u"v2_session_assignments.json"_s;
}

// A file the delete would change but cannot read stops it before the first write:
// taken for an empty one, it would let the rows go and leave references behind.
void TestProjectsBoardData::commitDeleteRefusesUnusableFiles()
{
    QFETCH(QString, file);
    writeLog(*m_env, {row(u"Reel"_s, {}, {}, 10), row(u"Keep"_s, {}, {}, 10)});
    m_env->writeDataFile(u"projects.json"_s, R"({"Promo": ["Reel"]})");
    writeCorrections(*m_env, {{u"reel"_s, u"P"_s}});
    // Written last, so it replaces the good content the lines above may have put in the same file.
    m_env->writeDataFile(file, "{oops");
    const QStringList files{u"sessions.json"_s, u"projects.json"_s, u"v2_client_drafts.json"_s,
                            u"v2_session_assignments.json"_s};
    // Taken before the board exists, so the comparison also shows that the refresh writes nothing
    // to these files.
    QList<QByteArray> before;
    for (const QString &f : files)
        before.append(m_env->readDataFile(f));
    ProjectsBoard board;
    board.data().refresh();
    board.edits().commitDelete(*board.data().sessionByName(u"Reel"_s));
    for (qsizetype i = 0; i < files.size(); ++i)
        QCOMPARE(m_env->readDataFile(files.at(i)), before.at(i));
    QCOMPARE(board.edits().toast()->text, u"Couldn't read %1. Nothing was changed."_s.arg(file));
    QVERIFY(names(board.data().snapshot().allSessions).contains(u"Reel"_s));
}

void TestProjectsBoardData::commitDeleteTakesOnlyWhatTheAlertShowed_data()
{
    QTest::addColumn<QString>("tracked"); // the session the tracker appends 600 s to
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("notice");
    // The tracker's row brings Reel to 3600 + 600 = 4200 seconds, the 1h 10m in the notice, and
    // all three rows stay. In the other case Reel goes and Keep has its old row and the new one.
    QTest::newRow("the session being deleted") << u"Reel"_s << QStringList{u"Reel"_s, u"Keep"_s, u"Reel"_s}
                                               << u"\u201CReel\u201D changed while the confirmation was open and is "
                                                  "now 1h 10m. Nothing was deleted."_s;
    QTest::newRow("another session") << u"Keep"_s << QStringList{u"Keep"_s, u"Keep"_s} << QString();
}

// The alert showed 1h 00m; the tracker appends between its opening and "Delete".
void TestProjectsBoardData::commitDeleteTakesOnlyWhatTheAlertShowed()
{
    QFETCH(QString, tracked);
    QFETCH(QStringList, left);
    QFETCH(QString, notice);
    writeLog(*m_env, {row(u"Reel"_s, {}, {}, 3600), row(u"Keep"_s, {}, {}, 10)});
    ProjectsBoard board;
    board.data().refresh();
    // A copy of what the alert displayed. Its totals and row count stay as they were while the
    // file moves on, which lets commitDelete notice the difference.
    const SessionSummary shown = *board.data().sessionByName(u"Reel"_s);
    QCOMPARE(shown.rows, 1);
    // Appended straight to the log without a refresh, so the board's snapshot still has the old
    // total when the delete begins.
    QVERIFY(FakeTracker(m_env->dataDir()).appendRow(QJsonObject{{"project", tracked}, {"duration", 600}}));

    board.edits().commitDelete(shown);
    QStringList names;
    for (const QJsonValue &r : QJsonDocument::fromJson(m_env->readDataFile(u"sessions.json"_s))
                                   .object().value(u"sessions"_s).toArray())
        names.append(r.toObject().value(u"project"_s).toString());
    QCOMPARE(names, left);
    QCOMPARE(board.edits().toast() ? board.edits().toast()->text : QString(), notice);
}

void TestProjectsBoardData::finishInvoice()
{
    writeLog(*m_env, {row(u"S1"_s, {}, {}, 10), row(u"S2"_s, {}, {}, 10), row(u"S3"_s, {}, {}, 10),
                      row(u"Free"_s, {}, {}, 1)});
    writeProjects(*m_env, {project(u"P"_s, u"Promo film"_s, u"Acme"_s, u"2024-04-01T00:00:00Z"_s),
                           project(u"O"_s, u"Older"_s, {}, u"2024-01-01T00:00:00Z"_s)});
    writeCorrections(*m_env, {{u"s1"_s, u"P"_s}, {u"s2"_s, u"P"_s}, {u"s3"_s, u"P"_s}});
    ProjectsBoard board;
    board.data().refresh();
    // Leaves a toast behind on purpose, so that the last check can show that finishing the invoice
    // clears it.
    board.edits().assign({u"Free"_s}, u"O"_s);
    QVERIFY(board.edits().toast());

    // P is first because it starts in April and the older project in January. In the store it is
    // first as well, by its place in the file.
    board.edits().finishInvoice(board.data().snapshot().projects.first());
    const PlannedProject done = PlannedProjectsStore::loadAll().first();
    QCOMPARE(done.invoicedAt, QDateTime(QDate(2024, 5, 2), QTime(15, 30, 45), Qt::UTC));
    QVERIFY(m_env->readDataFile(u"v2_planned_projects.json"_s).contains("\"invoicedAt\": \"2024-05-02T15:30:45Z\""));
    const QJsonObject pins = corrections(*m_env);
    for (const QString &key : {u"s1"_s, u"s2"_s, u"s3"_s})
        QCOMPARE(pins.value(key).toString(), u"P"_s);
    // Once invoiced, P falls behind the open project despite its later start, and it is no longer
    // among the open refs. Its three sessions stay with it.
    QCOMPARE(ids(board.data().snapshot().projects), (QStringList{u"O"_s, u"P"_s}));
    QCOMPARE(board.data().openProjectRefs(), (QList<ProjectRef>{{u"O"_s, u"Older"_s}}));
    QCOMPARE(board.data().snapshot().sessionsByProject.value(u"P"_s).size(), 3);
    QCOMPARE(board.edits().toast(), std::nullopt); // its Undo would unpin the invoice
}

void TestProjectsBoardData::finishInvoiceWithUnusableCorrections()
{
    writeLog(*m_env, {row(u"Promo film cut"_s, {}, {}, 10)}); // matched by shared words
    writeProjects(*m_env, {project(u"P"_s, u"Promo film"_s, u"Acme"_s)});
    ProjectsBoard board;
    board.data().refresh();
    QCOMPARE(board.data().snapshot().sessionsByProject.value(u"P"_s).size(), 1);
    // Broken only after the refresh, so the board still holds the matched session and has
    // something to pin when the invoice is finished.
    m_env->writeDataFile(u"v2_session_assignments.json"_s, "{oops");
    board.edits().finishInvoice(board.data().snapshot().projects.first());
    // The unreadable file must stay byte for byte as it was: writing new pins over it would
    // destroy whatever could still be recovered by hand. The invoice date is saved all the same,
    // and the toast reports the half that failed.
    QCOMPARE(m_env->readDataFile(u"v2_session_assignments.json"_s), QByteArray("{oops"));
    QVERIFY(PlannedProjectsStore::loadAll().first().invoicedAt);
    QCOMPARE(board.edits().toast()->text, u"The invoice was saved, but its sessions couldn't be pinned: your manual "
                                  u"assignments couldn't be read."_s);
}

// Runs on a QCoreApplication, so these tests need no display; the board's data and edits work
// without a window.
QTEST_GUILESS_MAIN(TestProjectsBoardData)
#include "tst_projects_board_data.moc"
