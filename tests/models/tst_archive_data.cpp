/*
 * Follows the archive from JSON files on disk, through the groups built from them, to the actions
 * that change them. The tests on disk write files into a TestEnvironment, build ArchiveData over
 * InPlaceLogs and call refresh(); ArchiveActions then clears, deletes or restores a group, and the
 * test reads the files back. The order of steps matters: a file changed after the group was taken
 * stands for a change the user has not seen. Tests of grouping and wording alone call
 * ArchiveGroups directly, without files.
 */
#include "models/ArchiveActions.h"
#include "support/InPlaceLogs.h"
#include "support/FakeTracker.h"
#include "models/ArchiveData.h"
#include "data/ClientDraftsStore.h"
#include "data/HiddenList.h"
#include "data/ProjectsStore.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// Needed for the PipelineState column of statesFollowBundlesAndBilledRows_data().
Q_DECLARE_METATYPE(PipelineState)

namespace {

// Wraps rows in a whole log. The two keys besides the rows let deleteRemovesTheSessionEverywhere()
// check that rewriting the log keeps them.
QByteArray sessions(const QByteArray &rows)
{
    return "{\"sessions\": [" + rows + "], \"completed_projects\": [\"Reel\"], \"tracker_note\": 7}";
}

QStringList names(const QList<ArchiveGroup> &groups)
{
    QStringList out;
    for (const ArchiveGroup &g : groups)
        out.append(g.name);
    return out;
}

QStringList projectsOf(const QByteArray &log)
{
    QStringList out;
    for (const QJsonValue &row : QJsonDocument::fromJson(log).object().value("sessions").toArray()) {
        const QJsonValue p = row.toObject().value("project");
        out.append(p.isString() ? p.toString() : QStringLiteral("<none>"));
    }
    return out;
}

// Ends the run when the group is missing, as a reference has nothing to refer to then. A caller
// that needs the group after the model may have changed takes a copy.
const ArchiveGroup &groupNamed(const ArchiveData &data, const QString &name)
{
    const ArchiveGroup *g = data.group(name);
    if (!g)
        qFatal("no group %s", qPrintable(name));
    return *g;
}

// The other files a delete must leave byte for byte.
const QStringList kUntouched{"v2_session_assignments.json", "v2_planned_projects.json", "invoices.json",
                             "clients.json", "v2_client_profiles.json"};

// Each file holds its own name, so contents that were swapped would show as well as contents that
// were lost.
void writeUntouched(const TestEnvironment &env)
{
    for (const QString &file : kUntouched)
        env.writeDataFile(file, "{\"keep\": \"" + file.toUtf8() + "\"}\n");
}

// The files a delete of "Reel" changes, and a folder where each names it.
const QStringList kDeleteFiles{"sessions.json", "projects.json", "v2_client_drafts.json",
                               "v2_hidden_archive_sessions.json"};

// The hidden list is left to the caller because it decides what the model shows: with Reel in it
// only Keep is a group, with "Old" both are.
void writeDeleteFixture(const TestEnvironment &env, const QByteArray &hidden)
{
    env.writeDataFile("sessions.json", sessions(R"({"project": "Reel"}, {"project": "Keep"})"));
    env.writeDataFile("projects.json", R"({"Spring": ["Reel"]})");
    env.writeDataFile("v2_client_drafts.json", R"({"Acme": ["Reel"]})");
    env.writeDataFile("v2_hidden_archive_sessions.json", hidden);
}

// The bytes come in the order of `files`, so two readings can be compared index by index.
QList<QByteArray> contentsOf(const TestEnvironment &env, const QStringList &files)
{
    QList<QByteArray> bytes;
    for (const QString &f : files)
        bytes.append(env.readDataFile(f));
    return bytes;
}

} // namespace

class TestArchiveData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void groupingNamesAndHiding();
    void statesFollowBundlesAndBilledRows_data();
    void statesFollowBundlesAndBilledRows();
    void orderOfGroupsAndRows();
    void searchTrimsAndMatchesNamesAndApps();
    void selectionSettles();
    void echoRefreshSignalsNothing();
    void clearFromList();
    void clearOverAnUnusableHiddenList_data();
    void clearOverAnUnusableHiddenList();
    void deleteRemovesTheSessionEverywhere();
    void deleteUsesTheArchivesGrouping();
    void deleteTakesOnlyWhatTheAlertShowed_data();
    void deleteTakesOnlyWhatTheAlertShowed();
    void deleteStopsAtAFailedLogWrite();
    void deleteReadsEveryFileFirst_data();
    void deleteReadsEveryFileFirst();
    void restoreTouchesOnlyTheBundles();
    void deleteMessage();
};

void TestArchiveData::groupingNamesAndHiding()
{
    TestEnvironment env;
    // The row without a project and the one named Unknown share a group, 60 + 10 = 70 seconds. The
    // empty name is a group of its own with 30.
    env.writeDataFile("sessions.json", sessions(R"({"duration": 60}, {"project": "", "duration": 30},
        {"project": "Unknown", "duration": 10}, {"project": "Reel", "duration": 5})"));
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    // No row has a date, so the names decide the order, and the empty one comes first.
    QCOMPARE(names(data.groups()), (QStringList{"", "Reel", "Unknown"}));
    QCOMPARE(groupNamed(data, "Unknown").totalSeconds, 70);
    QCOMPARE(groupNamed(data, "").totalSeconds, 30);

    env.writeDataFile("v2_hidden_archive_sessions.json", R"(["Unknown"])");
    data.refresh();
    QCOMPARE(names(data.groups()), (QStringList{"", "Reel"}));
}

void TestArchiveData::statesFollowBundlesAndBilledRows_data()
{
    // `billed` says how many of the three rows are marked as billed. It decides the state only for
    // a session that a bundle names: three billed rows outside any bundle are still live.
    QTest::addColumn<int>("billed");
    QTest::addColumn<bool>("bundled");
    QTest::addColumn<PipelineState>("state");
    QTest::newRow("none billed") << 0 << true << PipelineState::dead;
    QTest::newRow("some billed") << 2 << true << PipelineState::partial;
    QTest::newRow("all billed") << 3 << true << PipelineState::billed;
    QTest::newRow("outside bundles") << 3 << false << PipelineState::live;
}

void TestArchiveData::statesFollowBundlesAndBilledRows()
{
    QFETCH(int, billed);
    QFETCH(bool, bundled);
    QFETCH(PipelineState, state);
    QByteArray rows;
    // Writes three rows and marks the first `billed` of them: 2 gives true, true, false. The comma
    // goes in front of every row but the first.
    for (int i = 0; i < 3; ++i)
        rows += QStringLiteral(R"(%1{"project": "Reel", "billed": %2})").arg(i ? "," : "").arg(i < billed ? "true" : "false").toUtf8();
    const QList<LogRow> log = SessionsFile::decode(sessions(rows))->sessions;
    // Ghost is bundled in both cases but has no rows. May is written before April, while
    // bundleNames has to come out with April first.
    const NameLists bundles = bundled ? NameLists{{"May invoice", {"Reel", "Ghost"}}, {"April invoice", {"Reel"}}}
                                      : NameLists{{"May invoice", {"Ghost"}}};
    const QList<ArchiveGroup> groups = ArchiveGroups::build(log, bundles, {});
    QCOMPARE(names(groups), QStringList{"Reel"}); // a bundled name without rows makes no group
    QCOMPARE(groups.first().state, state);
    QCOMPARE(groups.first().billedCount, billed);
    QCOMPARE(groups.first().bundleNames,
             bundled ? QStringList({"April invoice", "May invoice"}) : QStringList());
}

void TestArchiveData::orderOfGroupsAndRows()
{
    // The durations 1 to 5 serve as labels for Alpha's rows in file order, so that the sorted
    // result can be read off as numbers.
    const QList<LogRow> log = SessionsFile::decode(sessions(R"(
        {"project": "aaa"}, {"project": "beta", "date": "2024-05-02"},
        {"project": "Alpha", "date": "2024-03-01", "duration": 1}, {"project": "Alpha", "duration": 2},
        {"project": "Alpha", "date": "2024-03-05", "duration": 3}, {"project": "Alpha", "date": "2024-05-02", "duration": 4},
        {"project": "Alpha", "date": "2024-03-01", "duration": 5})"))->sessions;
    const QList<ArchiveGroup> groups = ArchiveGroups::build(log, {}, {});
    // Alpha and beta share the last date 2024-05-02 and go by name; aaa would be first by name but
    // has no date, so it comes last.
    QCOMPARE(names(groups), (QStringList{"Alpha", "beta", "aaa"}));
    QList<qint64> durations;
    for (const LogRow &row : groups.first().logs())
        durations.append(row.duration.value_or(0));
    QCOMPARE(durations, (QList<qint64>{4, 3, 1, 5, 2})); // newest first, stable, undated last
    QCOMPARE(groups.first().lastDate, "2024-05-02");
}

void TestArchiveData::searchTrimsAndMatchesNamesAndApps()
{
    TestEnvironment env;
    env.writeDataFile("sessions.json", sessions(R"({"project": "PR spot", "app": "Final Cut Pro"},
        {"project": "Wedding", "app": "Adobe Premiere Pro"}, {"project": "Café", "app": "Photoshop"},
        {"project": "Other", "app": "Photoshop"})"));
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    // Trimmed to "PR" and matched without regard to case: Wedding is found only through its app,
    // Adobe Premiere Pro.
    data.setSearch(" PR \t");
    QCOMPARE(names(data.visible()), (QStringList{"PR spot", "Wedding"}));
    // Blanks alone trim to an empty search, which shows all four groups.
    data.setSearch("   ");
    QCOMPARE(data.visible().size(), 4);
    data.setSearch(QStringLiteral("cafe\u0301")); // decomposed é finds the composed name
    QCOMPARE(names(data.visible()), QStringList{"Café"});
    data.setSearch("\nother"); // line breaks are not trimmed
    QVERIFY(data.visible().isEmpty());
}

void TestArchiveData::selectionSettles()
{
    TestEnvironment env;
    env.writeDataFile("sessions.json", sessions(R"({"project": "A", "date": "2024-01-03"},
        {"project": "B", "date": "2024-01-02"}, {"project": "C", "date": "2024-01-01"})"));
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    // The dates put the groups in the order A, B, C, and with nothing selected yet the first
    // refresh takes the first of them.
    QCOMPARE(data.selectedKey(), "A");
    data.setSelectedKey("C");
    data.setSearch("B");
    data.refresh();
    QCOMPARE(data.selectedKey(), "C"); // hidden by the search, still selected
    QCOMPARE(data.selected()->name, "C");

    // C leaves the log while the search is still "B". The selection therefore moves to B, the
    // first visible group, and not to A, the first of all.
    env.writeDataFile("sessions.json", sessions(R"({"project": "A", "date": "2024-01-03"},
        {"project": "B", "date": "2024-01-02"})"));
    data.refresh();
    QCOMPARE(data.selectedKey(), "B"); // the first visible group

    data.setSelectedKey(std::nullopt);
    data.setSearch("nothing matches");
    // Nothing is selected and nothing is visible to take its place, so the selection stays empty.
    data.refresh();
    QCOMPARE(data.selectedKey(), std::nullopt);
}

void TestArchiveData::echoRefreshSignalsNothing()
{
    TestEnvironment env;
    env.writeDataFile("sessions.json", sessions(R"({"project": "A"}, {"project": "B"})"));
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    data.setSelectedKey("B");
    data.setSearch("b");
    // The spies start after the setup, so the signals of the first refresh, the selection and the
    // search are not counted.
    QSignalSpy groups(&data, &ArchiveData::groupsChanged);
    QSignalSpy selection(&data, &ArchiveData::selectionChanged);
    QSignalSpy visible(&data, &ArchiveData::visibleChanged);
    data.refresh();
    QCOMPARE(groups.size() + selection.size() + visible.size(), 0);
    // A new reading of the same rows, written differently, changes nothing shown either.
    env.writeDataFile("sessions.json", sessions(R"({"project": "A"},   {"project": "B"})"));
    data.refresh();
    QCOMPARE(groups.size() + selection.size() + visible.size(), 0);
    QCOMPARE(data.search(), "b");
    // Rows that differ only where the groups' figures do not look still change them.
    env.writeDataFile("sessions.json", sessions(R"({"project": "A"}, {"project": "B", "app": "Blender"})"));
    data.refresh();
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groupNamed(data, "B").app(0), "Blender");
}

void TestArchiveData::clearFromList()
{
    TestEnvironment env;
    env.writeDataFile("sessions.json", sessions(R"({"project": "Reel"}, {"project": "b"})"));
    // With b hidden from the start, Reel is the only group shown; clearing it must leave the list
    // empty and nothing selected.
    env.writeDataFile("v2_hidden_archive_sessions.json", R"(["b"])");
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    QCOMPARE(data.selectedKey(), "Reel");
    ArchiveActions actions(data);
    // Adds the name to the hidden list on disk and keeps the entry that was there.
    QVERIFY(actions.clearFromList(groupNamed(data, "Reel")).ok());
    QCOMPARE(env.readDataFile("v2_hidden_archive_sessions.json"), R"(["Reel","b"])");
    QVERIFY(data.groups().isEmpty());
    QCOMPARE(data.selectedKey(), std::nullopt);

    // Already hidden: nothing written.
    const ArchiveGroup again = ArchiveGroups::group("Reel", {});
    // Created only now, so the first clear could still write. It also counts the writes tried:
    // zero shows that the write was skipped, not just that its failure went unreported.
    WriteFault fault;
    QVERIFY(actions.clearFromList(again).ok());
    QCOMPARE(fault.attempts(), 0);

}

void TestArchiveData::clearOverAnUnusableHiddenList_data()
{
    QTest::addColumn<QByteArray>("hidden"); // "<folder>" for a folder in its place
    QTest::newRow("an object") << QByteArray(R"({"not": "a list"})");
    QTest::newRow("not JSON") << QByteArray("[\"b\"");
    QTest::newRow("an entry not a text") << QByteArray(R"(["b", 7])");
    QTest::newRow("a folder") << QByteArray("<folder>");
}

// A hidden list that is there but unusable is never replaced, and trying again can't help.
void TestArchiveData::clearOverAnUnusableHiddenList()
{
    QFETCH(QByteArray, hidden);
    TestEnvironment env;
    env.writeDataFile("sessions.json", sessions(R"({"project": "Reel"}, {"project": "b"})"));
    // A folder at that path is there but can't be read as a file. It must count as unusable and
    // not as missing, since a missing list just means that nothing is hidden.
    if (hidden == "<folder>")
        QVERIFY(QDir().mkpath(env.dataFile("v2_hidden_archive_sessions.json")));
    else
        env.writeDataFile("v2_hidden_archive_sessions.json", hidden);
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    data.setSelectedKey("Reel");
    ArchiveActions actions(data);
    const ArchiveActions::Result result = actions.clearFromList(groupNamed(data, "Reel"));
    // `failed` names the step that stopped the action, and failureMessage() words it for the user.
    // Its second argument is true where these tests delete, and false where they clear or restore.
    QCOMPARE(result.failed, ArchiveActions::Step::hiddenList);
    QCOMPARE(ArchiveActions::failureMessage(result, false),
             "Couldn't read v2_hidden_archive_sessions.json. Nothing was changed.");
    if (hidden != "<folder>")
        QCOMPARE(env.readDataFile("v2_hidden_archive_sessions.json"), hidden);
    // A clear that failed leaves the selection on the group it could not hide.
    QCOMPARE(data.selectedKey(), "Reel");
}

void TestArchiveData::deleteRemovesTheSessionEverywhere()
{
    TestEnvironment env;
    env.writeDataFile("sessions.json", sessions(R"({"project": "Reel", "extra": 1}, {"project": "Keep", "x": [1]},
        {"project": "Reel", "duration": 60})"));
    env.writeDataFile("projects.json", R"({"Spring": ["Reel", "Keep"]})");
    env.writeDataFile("v2_client_drafts.json", R"({"Acme": ["Reel"], "Beta": ["Keep", "Reel"]})");
    // With Reel hidden the model has no group for it, so groupNamed() can fetch only Keep.
    env.writeDataFile("v2_hidden_archive_sessions.json", R"(["Old", "Reel"])");
    writeUntouched(env);
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    ArchiveActions actions(data);
    QVERIFY(actions.deleteSession(groupNamed(data, "Keep")).ok());
    // Hidden from the list, so no group of the model: as the list last showed it.
    LogRow minute;
    minute.duration = 60;
    // The group has to agree with the log's two Reel rows, one without a duration and one of 60
    // seconds, because a delete is refused when the log holds more than the group shows.
    QVERIFY(actions.deleteSession(ArchiveGroups::group("Reel", {LogRow{}, minute})).ok());

    const QByteArray log = env.readDataFile("sessions.json");
    QCOMPARE(projectsOf(log), QStringList{});
    const QJsonObject top = QJsonDocument::fromJson(log).object();
    // Reel stays in completed_projects: the delete takes rows out and leaves the other top-level
    // keys of the log as they were.
    QCOMPARE(top.value("completed_projects").toArray(), QJsonArray{"Reel"});
    QCOMPARE(top.value("tracker_note").toInt(), 7);
    // The bundle Spring remains with no names in it, while the clients whose drafts ran empty no
    // longer load at all. Of the hidden names only Reel is taken out.
    QCOMPARE(ProjectsStore::loadAll(), (NameLists{{"Spring", {}}}));
    QVERIFY(ClientDraftsStore::loadAll().isEmpty());
    QCOMPARE(HiddenArchiveSessionsStore::loadAll(), QSet<QString>{"Old"});
    for (const QString &file : kUntouched)
        QCOMPARE(env.readDataFile(file), "{\"keep\": \"" + file.toUtf8() + "\"}\n");
}

void TestArchiveData::deleteUsesTheArchivesGrouping()
{
    TestEnvironment env;
    env.writeDataFile("sessions.json", sessions(R"({"duration": 1}, {"project": "", "duration": 2},
        {"project": "Unknown", "duration": 3}, {"project": "Reel"})"));
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    ArchiveActions actions(data);
    // The empty group takes only the row whose project is the empty text. The row without a
    // project belongs to Unknown and stays.
    QVERIFY(actions.deleteSession(groupNamed(data, "")).ok());
    QCOMPARE(projectsOf(env.readDataFile("sessions.json")), (QStringList{"<none>", "Unknown", "Reel"}));
    // Unknown takes both of its rows, the one without a project and the one that carries the name,
    // and leaves Reel.
    QVERIFY(actions.deleteSession(groupNamed(data, "Unknown")).ok());
    QCOMPARE(projectsOf(env.readDataFile("sessions.json")), QStringList{"Reel"});
    QCOMPARE(names(data.groups()), QStringList{"Reel"});
}

void TestArchiveData::deleteTakesOnlyWhatTheAlertShowed_data()
{
    // `group` is what the user deletes and `appended` the row that arrives meanwhile. `left` lists
    // the projects in the log afterwards, in file order, and `failure` is the message, empty when
    // the delete goes through.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QJsonObject>("appended"); // by the tracker while the alert is open
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("failure");

    const QString grew = QStringLiteral("\u201C%1\u201D changed while the confirmation was open and is now %2. "
                                        "Nothing was deleted.");
    // The five rows the test writes, in file order: what is left, along with the new row, whenever
    // the delete is refused.
    const QStringList all{"Reel", "<none>", "", "Unknown", "Keep"};
    // 3600 + 600 = 4200 seconds, which the message gives as 1h 10m.
    QTest::newRow("the session grew") << "Reel" << QJsonObject{{"project", "Reel"}, {"duration", 600}}
                                      << all + QStringList{"Reel"} << grew.arg("Reel", "1h 10m");
    // A row of 0 seconds leaves the total at 1h 00m and must still stop the delete, so comparing
    // totals alone would not do.
    QTest::newRow("a zero-second row") << "Reel" << QJsonObject{{"project", "Reel"}, {"duration", 0}}
                                       << all + QStringList{"Reel"} << grew.arg("Reel", "1h 00m");
    // A row for another session is no obstacle: Reel goes, and both Keep rows stay.
    QTest::newRow("another session grew") << "Reel" << QJsonObject{{"project", "Keep"}, {"duration", 600}}
                                          << QStringList{"<none>", "", "Unknown", "Keep", "Keep"} << QString();
    // Unknown has 180 + 60 seconds to begin with; the new 600 make 840, or 0h 14m.
    QTest::newRow("Unknown, a row without a project")
        << "Unknown" << QJsonObject{{"duration", 600}} << all + QStringList{"<none>"} << grew.arg("Unknown", "0h 14m");
    // 180 + 60 + 60 = 300 seconds, or 0h 05m.
    QTest::newRow("Unknown, a row named so")
        << "Unknown" << QJsonObject{{"project", "Unknown"}, {"duration", 60}} << all + QStringList{"Unknown"}
        << grew.arg("Unknown", "0h 05m");
    QTest::newRow("Unknown, a row named \"\"")
        << "Unknown" << QJsonObject{{"project", ""}, {"duration", 60}} << QStringList{"Reel", "", "Keep", ""}
        << QString();
    // 120 + 60 = 180 seconds, or 0h 03m. The name between the quotation marks of the message is
    // empty.
    QTest::newRow("\"\", a row named so") << "" << QJsonObject{{"project", ""}, {"duration", 60}}
                                        << all + QStringList{""} << grew.arg("", "0h 03m");
    QTest::newRow("\"\", a row without a project")
        << "" << QJsonObject{{"duration", 60}} << QStringList{"Reel", "<none>", "Unknown", "Keep", "<none>"}
        << QString();
}

// The alert showed the group as the list had it; the tracker appends before "Delete".
void TestArchiveData::deleteTakesOnlyWhatTheAlertShowed()
{
    QFETCH(QString, group);
    QFETCH(QJsonObject, appended);
    QFETCH(QStringList, left);
    QFETCH(QString, failure);
    TestEnvironment env;
    env.writeDataFile("sessions.json", sessions(R"({"project": "Reel", "duration": 3600}, {"duration": 180},
        {"project": "", "duration": 120}, {"project": "Unknown", "duration": 60}, {"project": "Keep", "duration": 5})"));
    env.writeDataFile("projects.json", R"({"Spring": ["Reel", "Unknown", ""]})");
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    // A copy, as an open alert would hold it; the row appended next is not in it.
    const ArchiveGroup shown = groupNamed(data, group);
    // Has to come between taking `shown` and the delete: deleteSession() must compare the group it
    // is given with the log as it now stands.
    QVERIFY(FakeTracker(env.dataDir()).appendRow(appended));
    const QByteArray bundles = env.readDataFile("projects.json");

    ArchiveActions actions(data);
    const ArchiveActions::Result result = actions.deleteSession(shown);
    QCOMPARE(projectsOf(env.readDataFile("sessions.json")), left);
    QCOMPARE(ArchiveActions::failureMessage(result, true), failure);
    // A refused delete strips no bundle either; one that went through does.
    QCOMPARE(env.readDataFile("projects.json") == bundles, !failure.isEmpty());
}

void TestArchiveData::deleteStopsAtAFailedLogWrite()
{
    TestEnvironment env;
    // Reel is hidden here, so Keep is the only group and the one the test tries to delete.
    writeDeleteFixture(env, R"(["Reel"])");
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    data.setSelectedKey("Keep");
    data.setSearch("e");
    const QStringList files = kDeleteFiles;
    const QList<QByteArray> before = contentsOf(env, files);
    ArchiveActions actions(data);
    {
        // Refuses the write of the log, after which the bundles, drafts and hidden list must be
        // untouched as well. The braces end the fault before the later deletes in this test.
        WriteFault fault(QStringLiteral("sessions"));
        const ArchiveGroup keep = groupNamed(data, "Keep");
        const ArchiveActions::Result result = actions.deleteSession(keep);
        QCOMPARE(result.failed, ArchiveActions::Step::logs);
        QCOMPARE(ArchiveActions::failureMessage(result, true), "Couldn't save sessions.json: the disk refused the write. Nothing was changed.");
    }
    for (qsizetype i = 0; i < files.size(); ++i)
        QCOMPARE(env.readDataFile(files.at(i)), before.at(i));
    // A failed delete leaves the user where they were, with the same selection and the same
    // search.
    QCOMPARE(data.selectedKey(), "Keep");
    QCOMPARE(data.search(), "e");

    // Rows already gone (a stale group): reported, and nothing else touched.
    const ArchiveGroup stale = ArchiveGroups::group("Gone", {LogRow{}});
    // The group claims a row that the log does not hold, and the delete stops at the log step.
    QCOMPARE(actions.deleteSession(stale).failed, ArchiveActions::Step::logs);

    // A later step that fails is named too.
    env.writeDataFile("projects.json", "not json");
    // No bundle named Keep even before the damage, yet a projects.json that can't be read stops
    // its delete and is reported as the bundles step.
    QCOMPARE(actions.deleteSession(groupNamed(data, "Keep")).failed, ArchiveActions::Step::bundles);
}

void TestArchiveData::deleteReadsEveryFileFirst_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("log") << "sessions.json";
    QTest::newRow("bundles") << "projects.json";
    QTest::newRow("drafts") << "v2_client_drafts.json";
    QTest::newRow("hidden list") << "v2_hidden_archive_sessions.json";
}

// An unusable file is found before anything is written, and the message says what
// trying again cannot mend.
void TestArchiveData::deleteReadsEveryFileFirst()
{
    QFETCH(QString, file);
    TestEnvironment env;
    // Only "Old" is hidden, so Reel is in the list and can be fetched below.
    writeDeleteFixture(env, R"(["Old"])");
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    // Taken before the damage, as the list would have shown it.
    const ArchiveGroup reel = groupNamed(data, "Reel");
    env.writeDataFile(file, "{damaged");
    const QStringList files = kDeleteFiles;
    // Read after the damage, so the damaged bytes themselves must also come through unchanged.
    const QList<QByteArray> before = contentsOf(env, files);

    ArchiveActions actions(data);
    const ArchiveActions::Result result = actions.deleteSession(reel);
    QVERIFY(!result.ok());
    QCOMPARE(ArchiveActions::failureMessage(result, true), QStringLiteral("Couldn't read %1. Nothing was changed.").arg(file));
    for (qsizetype i = 0; i < files.size(); ++i)
        QCOMPARE(env.readDataFile(files.at(i)), before.at(i));
}

void TestArchiveData::restoreTouchesOnlyTheBundles()
{
    TestEnvironment env;
    const QByteArray log = sessions(R"({"project": "Reel", "billed": true, "date": "2024-02-01"},
        {"project": "Reel", "date": "2024-01-01"}, {"project": "Newer", "date": "2024-03-01"})");
    env.writeDataFile("sessions.json", log);
    env.writeDataFile("projects.json", R"({"Spring": ["Reel"]})");
    env.writeDataFile("v2_client_drafts.json", R"({"Acme": ["Reel"]})");
    InPlaceLogs logs;
    ArchiveData data(logs);
    data.refresh();
    // Newer has the later date and stands first, so a selection that fell back to the first group
    // would show.
    data.setSelectedKey("Reel");
    // One of Reel's two rows is billed and a bundle names it, hence partial.
    QCOMPARE(groupNamed(data, "Reel").state, PipelineState::partial);
    ArchiveActions actions(data);
    QVERIFY(actions.restoreToProjects(groupNamed(data, "Reel")).ok());
    // Out of its bundle the session is live again, although one of its rows is still marked as
    // billed.
    QCOMPARE(groupNamed(data, "Reel").state, PipelineState::live);
    QCOMPARE(names(data.groups()), (QStringList{"Newer", "Reel"}));
    QCOMPARE(data.selectedKey(), "Reel");
    // Compared byte for byte, so even rewriting the log with the same rows would fail.
    QCOMPARE(env.readDataFile("sessions.json"), log);
    QCOMPARE(env.readDataFile("v2_client_drafts.json"), R"({"Acme": ["Reel"]})");
    QCOMPARE(ProjectsStore::loadAll(), (NameLists{{"Spring", {}}}));

    // Puts Reel back into its bundle, so the second restore has a name to take out and with it a
    // write for the fault to refuse.
    env.writeDataFile("projects.json", R"({"Spring": ["Reel"]})");
    WriteFault fault;
    const ArchiveActions::Result failed = actions.restoreToProjects(groupNamed(data, "Reel"));
    QCOMPARE(failed.failed, ArchiveActions::Step::bundles);
    QCOMPARE(ArchiveActions::failureMessage(failed, false), "Couldn't save projects.json: the disk refused the write. Nothing was changed.");
}

void TestArchiveData::deleteMessage()
{
    LogRow row;
    // Three rows of 2510 seconds make 7530, or 2h 05m 30s; the message drops the seconds.
    row.duration = 2510;
    const ArchiveGroup reel = ArchiveGroups::group("Reel", {row, row, row});
    QCOMPARE(ArchiveActions::deleteMessage(reel),
             QStringLiteral("\u201CReel\u201D and every log under it (2h 05m, 3 logs) will be removed from disk. "
                            "Bundle and draft references are stripped too. This can't be undone."));
    // 59 seconds are cut down to 0h 00m and not rounded up, and a single row reads "1 log".
    row.duration = 59;
    const ArchiveGroup short_ = ArchiveGroups::group("x", {row});
    QVERIFY(ArchiveActions::deleteMessage(short_).contains("(0h 00m, 1 log)"));
    // 450000 / 3600 = 125: hours go on past 24 and do not turn into days.
    QCOMPARE(ArchiveGroups::hoursMinutes(450000), "125h 00m");
}

QTEST_MAIN(TestArchiveData)
#include "tst_archive_data.moc"
