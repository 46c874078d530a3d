/*
 * Tests the edits SessionsStore makes to sessions.json while another program may be writing the
 * same file. A test puts a log into a TestEnvironment folder, runs an edit, then compares the
 * returned count with the file read back as JSON. Interference comes through the hook of
 * ConditionalReplace, which is called at set moments of the replace step and lets a FakeTracker
 * write just then. The hook outlives the test that sets it, so cleanup() clears it each time.
 * Tables of Operation objects run one test body over several edits.
 */
#include "data/ConditionalReplace.h"
#include "data/FileTrouble.h"
#include "data/SessionsStore.h"
#include "support/FakeClock.h"
#include "support/FakeTracker.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {
const QString kLog = QStringLiteral("sessions.json");

// Four rows of "Promo" (one billed, one a bundle, one with an empty date), one of
// "Teaser", and three whose session name is the empty text. Keys no record names
// sit on rows and at the top level.
const QByteArray kFixture = R"({
  "completed_projects": ["Old"],
  "tracker_version": {"build": 3},
  "sessions": [
    {"project": "Promo", "date": "2024-03-01", "app": "Premiere Pro", "duration": 600,
     "started": 1709300000.5, "billed": true, "future": "keep"},
    {"project": "Promo", "date": "2024-03-04", "app": "DaVinci Resolve", "duration": 300,
     "started": "2024-03-04T10:00:00Z", "major": true,
     "segments": [{"app": "Final Cut Pro", "project": "Promo", "duration": 300}]},
    {"project": "Promo", "date": "2024-03-02", "duration": 60},
    {"project": "Promo", "date": "", "duration": 30},
    {"project": "Teaser", "date": "2024-02-01", "duration": 120, "billed": false, "note": {"a": 1}},
    {"date": "2024-01-01", "duration": 10},
    {"project": 42, "duration": 20},
    {"project": null, "duration": 5}
  ]
})";

using Operation = std::function<int()>;
}

// Lets an Operation travel through a QTest data column. The macro specialises a Qt template, so it
// has to stand at global scope, which is why the unnamed namespace closes before it and opens
// again after it.
Q_DECLARE_METATYPE(Operation)

namespace {
QJsonObject readTop(const TestEnvironment &env)
{
    // Bytes that are no JSON object come back as an empty object, so a broken log looks like one
    // without rows here; tests that care compare the raw bytes.
    return QJsonDocument::fromJson(env.readDataFile(kLog)).object();
}

QJsonArray readRows(const TestEnvironment &env)
{
    return readTop(env).value("sessions"_L1).toArray();
}

// Collects the rows of one session in file order, which lets callers compare them by position
// before and after an edit.
QList<QJsonObject> rowsOf(const TestEnvironment &env, const QString &name)
{
    QList<QJsonObject> found;
    for (const QJsonValue &v : readRows(env)) {
        // Compares as JSON values, so only a text can match: the rows whose project is 42, null or
        // missing are not found here, not even under the empty name.
        if (v.toObject().value("project"_L1) == QJsonValue(name))
            found.append(v.toObject());
    }
    return found;
}

// Puts the log's modification time in the past, so that any rewrite shows.
void ageLog(const TestEnvironment &env)
{
    QFile file(env.dataFile(kLog));
    // setFileTime needs an open file, and ReadWrite opens it without cutting it to zero length. A
    // failed check returns only from this helper, not from the test that called it.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
}

QDateTime logTime(const TestEnvironment &env)
{
    // A new QFileInfo for each call asks the disk again instead of giving a time cached before the
    // edit.
    return QFileInfo(env.dataFile(kLog)).lastModified();
}

bool onlyLogInFolder(const TestEnvironment &env)
{
    // Hidden files are listed too because the staged copies have names starting with a dot
    // (.sessions.json.edit-*); without that flag a leftover would go unnoticed.
    return QDir(env.dataDir()).entryList(QDir::Files | QDir::Hidden) == QStringList{kLog};
}

QList<SessionsStore::SplitSegment> threeSegments()
{
    // The spaces around the first name show that names are trimmed, and the last part reuses the
    // name of the session being split.
    return {{QStringLiteral(" Promo A "), 100}, {QStringLiteral("Promo B"), 200}, {QStringLiteral("Promo"), 300}};
}

// One call of each operation that changes the fixture, with the count it gives there.
void addEveryOperation()
{
    // The lambdas capture nothing and run later, inside the test body, so each call works on the
    // folder set up by that test. Column names must match those in QFETCH.
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("count");
    QTest::newRow("appendLog") << Operation([] {
        return int(SessionsStore::appendLog(u"New"_s, u"2024-03-05"_s, u"Manual"_s, 90, 1709600000.0));
    }) << 1;
    // Promo has four rows, but one is already billed, so only 3 change; for the same reason the
    // unbilling below gives 1.
    QTest::newRow("markLogsBilled") << Operation([] { return SessionsStore::markLogsBilled({u"Promo"_s}).count; }) << 3;
    QTest::newRow("markLogsUnbilled") << Operation([] { return SessionsStore::markLogsUnbilled({u"Promo"_s}).count; })
                                      << 1;
    QTest::newRow("deleteAllLogs") << Operation([] { return SessionsStore::deleteAllLogs({u"Teaser"_s}); }) << 1;
    QTest::newRow("mergeSession") << Operation([] { return SessionsStore::mergeSession(u"Promo"_s, u"Teaser"_s); })
                                  << 4;
    // The count is that of the source rows replaced, 4, and not of the three rows written in their
    // place.
    QTest::newRow("splitSessionMultiway")
        << Operation([] { return SessionsStore::splitSessionMultiway(u"Promo"_s, threeSegments()); }) << 4;
}
}

class TestSessionsStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void everyOperationKeepsWhatItDoesNotOwn_data() { addEveryOperation(); }
    void everyOperationKeepsWhatItDoesNotOwn();
    void everyOperationRefusesAnUnusableLog_data();
    void everyOperationRefusesAnUnusableLog();
    void everyOperationReportsAFailedWrite_data() { addEveryOperation(); }
    void everyOperationReportsAFailedWrite();
    void aRefusalNamesNoEarlierCause();
    void everyOperationWritesThroughALink_data() { addEveryOperation(); }
    void everyOperationWritesThroughALink();

    void appendLog();
    void appendLogStartsTheListOfAnEmptyObject();
    void markLogsBilledAndUnbilled();
    void nothingToChangeLeavesTheFileAlone_data();
    void nothingToChangeLeavesTheFileAlone();
    void deleteAllLogsOfTheEmptyName();
    void mergeSessionTrimsTheTargetAndKeepsTheRest();
    void splitSessionMultiway();
    void splitDatesWithoutSourceDates();
    void invalidArgumentsNeverTouchTheLog_data();
    void invalidArgumentsNeverTouchTheLog();

    void trackerRowWrittenMidEditIsKept_data();
    void trackerRowWrittenMidEditIsKept();
    void editIsAppliedAgainToTheTrackersRows();
    void aLogThatNeverSettlesIsLeftToTheTracker();
    void editCarriedIntoTheTrackersFileIsNotAppliedTwice_data();
    void editCarriedIntoTheTrackersFileIsNotAppliedTwice();
    void nameStartingWithAByteOrderMarkIsKept();
    void actionsAsShownTakeOnlyWhatWasShown_data();
    void actionsAsShownTakeOnlyWhatWasShown();
};

void TestSessionsStore::cleanup()
{
    // The hooks set by tests capture local variables by reference, and a failed check leaves a
    // test early. Clearing the hook here, after every test and data row, keeps a later edit from
    // calling into variables that are gone.
    ConditionalReplace::setHookForTesting({});
}

void TestSessionsStore::everyOperationKeepsWhatItDoesNotOwn()
{
    QFETCH(Operation, operation);
    QFETCH(int, count);
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    const QJsonObject before = readTop(env);

    QCOMPARE(operation(), count);
    const QJsonObject after = readTop(env);
    QCOMPARE(after.value("completed_projects"_L1), before.value("completed_projects"_L1));
    QCOMPARE(after.value("tracker_version"_L1), before.value("tracker_version"_L1));
    // keys() gives sorted names, so this proves that no top-level key was added or lost, but not
    // that their order in the file was kept.
    QCOMPARE(after.keys(), before.keys());
    // Rows no operation here touches, null members and all.
    const QJsonArray rows = after.value("sessions"_L1).toArray();
    // Rows 5 to 7 are the ones without a usable name. They are searched for rather than compared
    // by index, because a delete, merge or split may move them: deleting Teaser shifts each up by
    // one.
    for (int i : {5, 6, 7})
        QVERIFY2(rows.contains(before.value("sessions"_L1).toArray().at(i)), qPrintable(QString::number(i)));
    QVERIFY(onlyLogInFolder(env));
}

void TestSessionsStore::everyOperationRefusesAnUnusableLog_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // An empty file is refused here, though SessionsFile::load reads it as an empty list: an edit
    // based on that reading would replace whatever the log was about to hold.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("cut short") << kFixture.left(kFixture.size() / 2);
    QTest::newRow("array") << QByteArray(R"([{"project":"Promo"}])");
    QTest::newRow("bare value") << QByteArray("3");
    QTest::newRow("sessions an object") << QByteArray(R"({"sessions":{"project":"Promo"}})");
    // A single element that is no object makes the whole log unusable, although the Promo row
    // before it could be edited.
    QTest::newRow("sessions with a non-object") << QByteArray(R"({"sessions":[{"project":"Promo"},1]})");
    QTest::newRow("sessions a text") << QByteArray(R"({"sessions":"Promo"})");
}

void TestSessionsStore::everyOperationRefusesAnUnusableLog()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    QVERIFY(env.writeDataFile(kLog, bytes));
    ageLog(env);
    const QDateTime time = logTime(env);

    // The edits run one after another on the same file, so the comparison of bytes and time at the
    // end covers all six.
    QVERIFY(!SessionsStore::appendLog(u"Promo"_s, u"2024-03-05"_s, u"Manual"_s, 60, 1.0));
    QCOMPARE(SessionsStore::markLogsBilled({u"Promo"_s}).count, 0);
    QCOMPARE(SessionsStore::markLogsUnbilled({u"Promo"_s}).count, 0);
    // The empty name is in the set as well, since it matches rows without a name and could
    // otherwise take a broken log for a list of such rows.
    QCOMPARE(SessionsStore::deleteAllLogs({u"Promo"_s, QString()}), 0);
    QCOMPARE(SessionsStore::mergeSession(u"Promo"_s, u"Teaser"_s), 0);
    QCOMPARE(SessionsStore::splitSessionMultiway(u"Promo"_s, threeSegments()), 0);
    QCOMPARE(env.readDataFile(kLog), bytes);
    // Equal bytes alone would not reveal a rewrite with the same content; the aged time does.
    QCOMPARE(logTime(env), time);
    QVERIFY(onlyLogInFolder(env));
}

void TestSessionsStore::everyOperationReportsAFailedWrite()
{
    QFETCH(Operation, operation);
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    ageLog(env);
    const QDateTime time = logTime(env);
    {
        // The fault lives only inside this block, so the checks after it read the folder under
        // normal conditions.
        WriteFault fault(kLog);
        QCOMPARE(operation(), 0);
        // Proves that the 0 comes from a write that was tried and failed, not from an edit that
        // gave up before it got there.
        QVERIFY(fault.attempts() >= 1);
    }
    QCOMPARE(env.readDataFile(kLog), kFixture);
    QCOMPARE(logTime(env), time);
    QVERIFY(onlyLogInFolder(env));
}

// The log may be a link to a file kept elsewhere: the file it leads to is edited, and
// the link stays a link, as with every other file of the folder.
void TestSessionsStore::everyOperationWritesThroughALink()
{
    QFETCH(Operation, operation);
    QFETCH(int, count);
    TestEnvironment env;
    // The real file lies in another folder under another name, so a replacement put beside the
    // link instead of beside its target would show.
    const QString real = env.root() + u"/synced/log.json"_s;
    QVERIFY(QDir().mkpath(env.root() + u"/synced"_s));
    QVERIFY(QDir().mkpath(env.dataDir()));
    {
        QFile file(real);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(kFixture), kFixture.size());
    }
    QVERIFY(QFile::link(real, env.dataFile(kLog)));

    QCOMPARE(operation(), count);
    // A plain rename over the path would swap the link for a regular file and leave the linked log
    // stale.
    QVERIFY(QFileInfo(env.dataFile(kLog)).isSymLink());
    QVERIFY(env.readDataFile(kLog) != kFixture);
    // The listing covers the target's folder, where a staged copy left behind would appear next to
    // log.json.
    QCOMPARE(QDir(env.root() + u"/synced"_s).entryList(QDir::Files | QDir::Hidden), QStringList{u"log.json"_s});
}

// A merge whose source went away writes nothing: it must not repeat why the write
// before it failed.
void TestSessionsStore::aRefusalNamesNoEarlierCause()
{
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    {
        WriteFault fault(kLog);
        QCOMPARE(SessionsStore::mergeSession(u"Promo"_s, u"Teaser"_s), 0);
    }
    // The recorded cause takes precedence over the fallback text, which shows that there is a
    // cause to forget in the next steps.
    QCOMPARE(FileTrouble::saveFailed(u"fallback"_s), u"Couldn't save sessions.json: the disk refused the write. Nothing was changed."_s);
    // An edit function that returns 0 has changed nothing, and the run ends as nothingToDo rather
    // than as a failure.
    const SessionLogEdit::Result gone = SessionLogEdit::run([](SessionLogEdit::Rows &) { return 0; });
    QCOMPARE(gone.status, SessionLogEdit::Result::Status::nothingToDo);
    QCOMPARE(SessionsStore::mergeSession(u"Gone"_s, u"Teaser"_s), 0);
    // With no cause on record the caller's own text comes back unchanged.
    QCOMPARE(FileTrouble::saveFailed(u"fallback"_s), u"fallback"_s);
}

void TestSessionsStore::appendLog()
{
    TestEnvironment env;
    // The folder holds no log yet, so the append is refused even though its arguments are fine.
    QVERIFY(!SessionsStore::appendLog(u"Promo"_s, u"2024-03-05"_s, u"Manual"_s, 60, 1.0));
    QVERIFY2(!QFile::exists(env.dataFile(kLog)), "the editor never creates the log");

    env.writeDataFile(kLog, kFixture);
    // A blank name (line breaks count as blank) or an empty duration is refused untouched.
    for (const QString &blank : {u"   "_s, u"\n\n"_s, u" \t\r\n "_s})
        QVERIFY(!SessionsStore::appendLog(blank, u"2024-03-05"_s, u"Manual"_s, 60, 1.0));
    // The duration must be above zero: both 0 and -60 are refused, and the log keeps its exact
    // bytes.
    QVERIFY(!SessionsStore::appendLog(u"Promo"_s, u"2024-03-05"_s, u"Manual"_s, 0, 1.0));
    QVERIFY(!SessionsStore::appendLog(u"Promo"_s, u"2024-03-05"_s, u"Manual"_s, -60, 1.0));
    QCOMPARE(env.readDataFile(kLog), kFixture);

    // The clock stands at 1709700000250 ms, which is 1709700000.25 s. A fraction of .25 is exact
    // in binary, so the starts can be compared for equality.
    FakeClock clock(1709700000250);
    QVERIFY(SessionsStore::appendLog(u"Colour grade"_s, u"2024-03-05"_s, u"Resolve"_s, 5400, 1709650000.25));
    QVERIFY(SessionsStore::appendLog(u"Colour grade"_s, u"2024-03-06"_s, u"Manual"_s, 60, std::nullopt));
    const QJsonArray rows = readRows(env);
    QCOMPARE(rows.size(), 10);
    // The eight fixture rows keep indexes 0 to 7 and new rows follow at 8 and 9. Comparing the
    // whole object also proves that no other key, such as billed, is written.
    QCOMPARE(rows.at(8).toObject(), (QJsonObject{{"project", "Colour grade"},
                                                 {"date", "2024-03-05"},
                                                 {"app", "Resolve"},
                                                 {"duration", 5400},
                                                 {"started", 1709650000.25},
                                                 {"manual", true}}));
    // Without a start the row is stamped with the moment of writing, fraction kept.
    QCOMPARE(rows.at(9).toObject().value("started"_L1), QJsonValue(1709700000.25));
}

void TestSessionsStore::appendLogStartsTheListOfAnEmptyObject()
{
    // A missing list and a null one both count as empty, so the append can start the list; the
    // environment is made anew for each case.
    for (const QByteArray &bytes : {QByteArray("{}"), QByteArray(R"({"sessions":null,"x":1})")}) {
        TestEnvironment env;
        env.writeDataFile(kLog, bytes);
        QVERIFY(SessionsStore::appendLog(u"Promo"_s, u"2024-03-05"_s, u"Manual"_s, 60, 1.0));
        QCOMPARE(readRows(env).size(), 1);
        QCOMPARE(readRows(env).at(0).toObject().value("project"_L1), QJsonValue(u"Promo"_s));
    }
}

void TestSessionsStore::markLogsBilledAndUnbilled()
{
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    // A name without rows adds nothing to the count and does not stop the others from being
    // marked.
    QCOMPARE(SessionsStore::markLogsBilled({u"Promo"_s, u"Nobody"_s}).count, 3);
    for (const QJsonObject &row : rowsOf(env, u"Promo"_s))
        QCOMPARE(row.value("billed"_L1), QJsonValue(true));
    QCOMPARE(rowsOf(env, u"Teaser"_s).at(0).value("billed"_L1), QJsonValue(false));
    QCOMPARE(rowsOf(env, u"Promo"_s).at(0).value("future"_L1), QJsonValue(u"keep"_s));

    // All four Promo rows are billed by now and change back; Teaser's flag is already false, so it
    // is not counted.
    QCOMPARE(SessionsStore::markLogsUnbilled({u"Promo"_s, u"Teaser"_s}).count, 4);
    for (const QJsonObject &row : rowsOf(env, u"Promo"_s))
        QCOMPARE(row.value("billed"_L1), QJsonValue(false));

    // Only a flag that is true counts; a row without the flag stays without it.
    env.writeDataFile(kLog, kFixture);
    QCOMPARE(SessionsStore::markLogsUnbilled({u"Promo"_s, u"Teaser"_s}).count, 1);
    const QList<QJsonObject> promo = rowsOf(env, u"Promo"_s);
    QCOMPARE(promo.at(0).value("billed"_L1), QJsonValue(false));
    // Writing false here would change a row that was never billed, and the count of 1 would no
    // longer match what was altered.
    QVERIFY(!promo.at(2).contains("billed"_L1));
    QCOMPARE(promo.at(1).value("segments"_L1).toArray().size(), 1);
}

void TestSessionsStore::nothingToChangeLeavesTheFileAlone_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::newRow("all rows already billed") << Operation([] {
        return SessionsStore::markLogsBilled({u"Done"_s}).count;
    });
    QTest::newRow("no row billed") << Operation([] { return SessionsStore::markLogsUnbilled({u"Teaser"_s}).count; });
    // An empty set names no session and is not the same as a set holding the empty name, which
    // would delete the rows without one.
    QTest::newRow("empty set") << Operation([] { return SessionsStore::deleteAllLogs({}); });
    // Session names are matched with their case, so promo does not find Promo.
    QTest::newRow("no such session") << Operation([] { return SessionsStore::deleteAllLogs({u"promo"_s}); });
    QTest::newRow("merge of no rows") << Operation([] {
        return SessionsStore::mergeSession(u"Nobody"_s, u"Promo"_s);
    });
    QTest::newRow("split of no rows") << Operation([] {
        return SessionsStore::splitSessionMultiway(u"Nobody"_s, threeSegments());
    });
}

void TestSessionsStore::nothingToChangeLeavesTheFileAlone()
{
    QFETCH(Operation, operation);
    TestEnvironment env;
    QByteArray bytes = kFixture;
    // The fixture has no session whose rows are all billed, so its three nameless rows are turned
    // into Done. That gives the first operation rows to find but none to change.
    bytes.replace(R"("project": 42)", R"("project": "Done", "billed": true)");
    bytes.replace(R"("project": null)", R"("project": "Done", "billed": true)");
    bytes.replace(R"({"date": "2024-01-01")", R"({"project": "Done", "billed": true, "date": "2024-01-01")");
    env.writeDataFile(kLog, bytes);
    ageLog(env);
    const QDateTime time = logTime(env);

    QCOMPARE(operation(), 0);
    QCOMPARE(env.readDataFile(kLog), bytes);
    // The time set by ageLog must survive: an edit that finds nothing to do may not even write the
    // same bytes again.
    QCOMPARE(logTime(env), time);
}

void TestSessionsStore::deleteAllLogsOfTheEmptyName()
{
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    // The missing, the numeric and the null project all count as the empty name, which makes 3
    // rows.
    QCOMPARE(SessionsStore::deleteAllLogs({QString()}), 3);
    const QJsonArray rows = readRows(env);
    QCOMPARE(rows.size(), 5);
    for (const QJsonValue &row : rows)
        QVERIFY(row.toObject().value("project"_L1).isString());
}

void TestSessionsStore::mergeSessionTrimsTheTargetAndKeepsTheRest()
{
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    // Taken before the merge, because afterwards no row answers to Promo and the old contents
    // could not be looked up by name.
    const QList<QJsonObject> before = rowsOf(env, u"Promo"_s);

    // Spaces and the line break around the target go away before it is stored, so the rows end up
    // under Final Cut.
    QCOMPARE(SessionsStore::mergeSession(u"Promo"_s, u"  Final Cut\n"_s), 4);
    QVERIFY(rowsOf(env, u"Promo"_s).isEmpty());
    const QList<QJsonObject> after = rowsOf(env, u"Final Cut"_s);
    QCOMPARE(after.size(), 4);
    for (qsizetype i = 0; i < after.size(); ++i) {
        // Only the name may differ: each old row with the new project inserted must equal the
        // merged row at the same position.
        QJsonObject expected = before.at(i);
        expected.insert("project"_L1, u"Final Cut"_s);
        QCOMPARE(after.at(i), expected); // billed, started, major, segments, unknown keys
    }
    // The bundled segment keeps its own project, Promo; only the name on the row itself is
    // changed.
    QCOMPARE(after.at(1).value("segments"_L1).toArray().at(0).toObject().value("project"_L1),
             QJsonValue(u"Promo"_s));
    QCOMPARE(after.at(1).value("started"_L1), QJsonValue(u"2024-03-04T10:00:00Z"_s));

    // Into a session that already has rows: both sessions become one.
    QCOMPARE(SessionsStore::mergeSession(u"Teaser"_s, u"Final Cut"_s), 1);
    QCOMPARE(rowsOf(env, u"Final Cut"_s).size(), 5);
}

void TestSessionsStore::splitSessionMultiway()
{
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    // Fixes the moment of the split, which the start times of the new rows are counted from.
    FakeClock clock(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
    const double now = double(clock.ms()) / 1000.0;

    QCOMPARE(SessionsStore::splitSessionMultiway(u"Promo"_s, threeSegments()), 4);
    const QJsonArray rows = readRows(env);
    // Four of the eight rows go and three come, which leaves 7. The others close up first, so
    // Teaser is at index 0 and the parts take 4 to 6.
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows.at(0).toObject().value("project"_L1), QJsonValue(u"Teaser"_s));
    const QStringList names{u"Promo A"_s, u"Promo B"_s, u"Promo"_s};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject row = rows.at(4 + i).toObject();
        // The day is the latest among the source rows: 2024-03-04 is neither the first nor the
        // last one listed, and the empty date is passed over. Starts are one second apart, so the
        // parts have distinct start times in the order given.
        QCOMPARE(row, (QJsonObject{{"project", names.at(i)},
                                   {"date", "2024-03-04"},
                                   {"app", "Split"},
                                   {"duration", threeSegments().at(i).seconds},
                                   {"started", now + i},
                                   {"manual", true}}));
    }

    // The caller's day wins over the source's.
    QCOMPARE(SessionsStore::splitSessionMultiway(u"Promo"_s, {{u"X"_s, 1}, {u"Y"_s, 1}}, u"2024-05-05"_s), 1);
    // The source is now the single Promo row left by the first split, which explains the count of
    // 1; its day, 2024-03-04, gives way to the one passed in.
    QCOMPARE(rowsOf(env, u"Y"_s).at(0).value("date"_L1), QJsonValue(u"2024-05-05"_s));
}

void TestSessionsStore::splitDatesWithoutSourceDates()
{
    TestEnvironment env;
    env.writeDataFile(kLog, R"({"sessions":[{"project":"A","date":""},{"project":"A","date":7},{"project":"A"}]})");
    // With an empty, a numeric and a missing date no source day can be used, so today's is taken.
    // At 23:30 the local day can differ from the UTC one: five hours behind UTC it is already 1
    // January there.
    FakeClock clock(QDateTime(QDate(2024, 12, 31), QTime(23, 30)));
    QCOMPARE(SessionsStore::splitSessionMultiway(u"A"_s, {{u"B"_s, 5}, {u"C"_s, 6}}), 3);
    for (const QJsonValue &row : readRows(env))
        QCOMPARE(row.toObject().value("date"_L1), QJsonValue(u"2024-12-31"_s));
}

void TestSessionsStore::invalidArgumentsNeverTouchTheLog_data()
{
    using S = SessionsStore::SplitSegment;
    QTest::addColumn<Operation>("operation");
    QTest::newRow("merge from the empty name") << Operation([] {
        return SessionsStore::mergeSession(QString(), u"Promo"_s);
    });
    QTest::newRow("merge into blanks") << Operation([] { return SessionsStore::mergeSession(u"Promo"_s, u" \n"_s); });
    // The names differ as typed and are equal only after trimming, so the comparison has to come
    // after it.
    QTest::newRow("merge into itself once trimmed") << Operation([] {
        return SessionsStore::mergeSession(u"Promo"_s, u" Promo\n"_s);
    });
    QTest::newRow("split into one") << Operation([] {
        return SessionsStore::splitSessionMultiway(u"Promo"_s, {S{u"A"_s, 10}});
    });
    QTest::newRow("split of the empty name") << Operation([] {
        return SessionsStore::splitSessionMultiway(QString(), {S{u"A"_s, 10}, S{u"B"_s, 10}});
    });
    // Trimming also comes before the check for equal part names, as two parts called A could not
    // be told apart in the log.
    QTest::newRow("split names equal once trimmed") << Operation([] {
        return SessionsStore::splitSessionMultiway(u"Promo"_s, {S{u"A"_s, 10}, S{u" A "_s, 10}});
    });
    // One bad part is enough to refuse the split; otherwise the source rows would go while a part
    // without time took their place.
    QTest::newRow("split of 0 seconds") << Operation([] {
        return SessionsStore::splitSessionMultiway(u"Promo"_s, {S{u"A"_s, 10}, S{u"B"_s, 0}});
    });
    QTest::newRow("split into a blank name") << Operation([] {
        return SessionsStore::splitSessionMultiway(u"Promo"_s, {S{u"A"_s, 10}, S{u"\t"_s, 10}});
    });
}

void TestSessionsStore::invalidArgumentsNeverTouchTheLog()
{
    QFETCH(Operation, operation);
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    // Any read or write would have to pass the replace step; none may get there.
    int reached = 0;
    ConditionalReplace::setHookForTesting([&](ConditionalReplace::Moment) { ++reached; });
    QCOMPARE(operation(), 0);
    // The Promo rows are there to be edited, so a count of 0 alone could come from a late refusal.
    // No call of the hook means that the arguments were turned down before the replace step.
    QCOMPARE(reached, 0);
    QCOMPARE(env.readDataFile(kLog), kFixture);
}

void TestSessionsStore::trackerRowWrittenMidEditIsKept_data()
{
    QTest::addColumn<ConditionalReplace::Moment>("moment");
    // The three moments follow one another within a replace, and a row written at any of them must
    // survive, even after the last comparison of the file has passed.
    QTest::newRow("after the new content is staged") << ConditionalReplace::Moment::Staged;
    QTest::newRow("after the last re-read matched") << ConditionalReplace::Moment::Checked;
    QTest::newRow("in the instant before the exchange") << ConditionalReplace::Moment::Swapping;
}

void TestSessionsStore::trackerRowWrittenMidEditIsKept()
{
    QFETCH(ConditionalReplace::Moment, moment);
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    FakeTracker tracker(env.dataDir());
    const QJsonObject trackerRow{{"project", "Tracked"}, {"app", "Premiere Pro"}, {"duration", 42}};
    int appended = 0;
    ConditionalReplace::setHookForTesting([&](ConditionalReplace::Moment at) {
        // The counter goes up only when the chosen moment is reached, so it counts passes through
        // it, while the tracker writes in the first one alone.
        if (at == moment && appended++ == 0)
            QVERIFY(tracker.appendRow(trackerRow));
    });

    // The result is that of the pass that went in, 4 rows, and not the sum of both passes, which
    // would be 8.
    QCOMPARE(SessionsStore::mergeSession(u"Promo"_s, u"Final Cut"_s), 4);
    QCOMPARE(appended, 2); // the edit ran again on the tracker's content
    QCOMPARE(rowsOf(env, u"Tracked"_s), QList<QJsonObject>{trackerRow});
    QCOMPARE(rowsOf(env, u"Final Cut"_s).size(), 4);
    // Eight fixture rows and the tracker's one; merging renames rows but removes none.
    QCOMPARE(readRows(env).size(), 9);
    QVERIFY(onlyLogInFolder(env));
}

void TestSessionsStore::editIsAppliedAgainToTheTrackersRows()
{
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    FakeTracker tracker(env.dataDir());
    int calls = 0;
    ConditionalReplace::setHookForTesting([&](ConditionalReplace::Moment at) {
        // The tracker writes in the first two passes, with durations 1 and 2, so the third is the
        // first to find the log undisturbed. The edit must therefore try at least three times.
        if (at == ConditionalReplace::Moment::Staged && calls++ < 2)
            QVERIFY(tracker.appendRow(QJsonObject{{"project", "Promo"}, {"duration", calls}}));
    });

    // The two rows of "Promo" the tracker adds while the edit runs are billed too.
    QCOMPARE(SessionsStore::markLogsBilled({u"Promo"_s}).count, 5);
    const QList<QJsonObject> promo = rowsOf(env, u"Promo"_s);
    QCOMPARE(promo.size(), 6);
    for (const QJsonObject &row : promo)
        QCOMPARE(row.value("billed"_L1), QJsonValue(true));
}

void TestSessionsStore::aLogThatNeverSettlesIsLeftToTheTracker()
{
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    FakeTracker tracker(env.dataDir());
    int appended = 0;
    ConditionalReplace::setHookForTesting([&](ConditionalReplace::Moment at) {
        if (at == ConditionalReplace::Moment::Checked) {
            // The log changes in each pass after it was checked, so no attempt can ever succeed.
            // The growing seq makes each tracker row different.
            QVERIFY(tracker.appendRow(QJsonObject{{"project", "Tracked"}, {"seq", ++appended}}));
        }
    });

    QCOMPARE(SessionsStore::deleteAllLogs({u"Promo"_s}), 0);
    // At least one more attempt must follow the first before the edit gives up with 0.
    QVERIFY(appended >= 2);
    QCOMPARE(rowsOf(env, u"Promo"_s).size(), 4);
    // None of the tracker's rows may be lost to an attempt that failed, so the log holds as many
    // as were appended.
    QCOMPARE(rowsOf(env, u"Tracked"_s).size(), appended);
    QVERIFY(onlyLogInFolder(env));
}

void TestSessionsStore::editCarriedIntoTheTrackersFileIsNotAppliedTwice_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("session");
    QTest::addColumn<int>("rows");
    // Four Promo rows and the new one make 5; a second application would make 6.
    QTest::newRow("append") << Operation([] {
        return SessionsStore::appendLog(u"Promo"_s, u"2024-03-05"_s, u"Manual"_s, 60, 1709600000.0) ? 1 : 0;
    }) << 1 << u"Promo"_s << 5;
    // One of the parts is again called Promo, so a repeated split would find that row, split it
    // once more and leave two rows of Promo B.
    QTest::newRow("split") << Operation([] { return SessionsStore::splitSessionMultiway(u"Promo"_s, threeSegments()); })
                           << 4 << u"Promo B"_s << 1;
    // Flags already set leave a second pass nothing to change, so a careless retry would report 0
    // instead of the 3 that were marked.
    QTest::newRow("flag") << Operation([] { return SessionsStore::markLogsBilled({u"Promo"_s}).count; }) << 3 << u"Promo"_s
                          << 4;
}

// The tracker read the edit's file in the instant it was in place and carried it into
// its own, which then went in under the edit's check: the edit is in the log, and
// trying again must neither add it twice nor report a failure.
void TestSessionsStore::editCarriedIntoTheTrackersFileIsNotAppliedTwice()
{
    QFETCH(Operation, operation);
    QFETCH(int, count);
    QFETCH(QString, session);
    QFETCH(int, rows);
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    FakeTracker tracker(env.dataDir());
    const QJsonObject trackerRow{{"project", "Tracked"}, {"duration", 42}};
    int calls = 0;
    ConditionalReplace::setHookForTesting([&](ConditionalReplace::Moment at) {
        // Only the first swap is disturbed. Later ones pass untouched, so the edit can settle on
        // what the tracker wrote.
        if (at != ConditionalReplace::Moment::Swapping || calls++ > 0)
            return;
        // The staged copy already holds the edited rows at this moment, and its name is not fixed,
        // so it is found by pattern. Exactly one may exist.
        const QStringList staged = QDir(env.dataDir()).entryList({u".sessions.json.edit-*"_s}, QDir::Files | QDir::Hidden);
        QCOMPARE(staged.size(), 1);
        QJsonObject top = QJsonDocument::fromJson(env.readDataFile(staged.first())).object();
        QJsonArray all = top.value("sessions"_L1).toArray();
        all.append(trackerRow);
        // value() handed out a copy of the list, so the extended one has to be put back before the
        // object is written.
        top.insert("sessions"_L1, all);
        QVERIFY(tracker.writeRaw(kLog, QJsonDocument(top).toJson()));
    });

    QCOMPARE(operation(), count);
    QCOMPARE(rowsOf(env, session).size(), rows);
    // The tracker's row must be there exactly once: neither dropped by the retry nor doubled by
    // it.
    QCOMPARE(rowsOf(env, u"Tracked"_s), QList<QJsonObject>{trackerRow});
    QVERIFY(onlyLogInFolder(env));
}

// Qt's reader would drop the mark, and the edit of another session would rename this one.
void TestSessionsStore::nameStartingWithAByteOrderMarkIsKept()
{
    TestEnvironment env;
    // The three bytes are the mark in UTF-8. A hex escape in C++ runs on over every following hex
    // digit; it ends here because P is none.
    env.writeDataFile(kLog, "{\"sessions\":[{\"project\":\"\xEF\xBB\xBFPromo\",\"duration\":5},"
                            "{\"project\":\"Teaser\",\"duration\":7}]}");
    QCOMPARE(SessionsStore::markLogsBilled({u"Teaser"_s}).count, 1);
    // The raw mark is turned into its JSON escape before parsing, since Qt's reader would
    // otherwise drop it here as well and the test could not see whether the file still has it.
    const QJsonArray all = QJsonDocument::fromJson(env.readDataFile(kLog).replace("\xEF\xBB\xBF", "\\ufeff"))
                               .object()
                               .value("sessions"_L1)
                               .toArray();
    // The whole row is compared, so the marked name must be intact and the row must not have
    // gained a billed flag.
    QCOMPARE(all.at(0).toObject(), (QJsonObject{{"project", QChar(0xFEFF) + u"Promo"_s}, {"duration", 5}}));
    QCOMPARE(all.at(1).toObject().value("billed"_L1), QJsonValue(true));
}

void TestSessionsStore::actionsAsShownTakeOnlyWhatWasShown_data()
{
    QTest::addColumn<bool>("split");           // else delete
    QTest::addColumn<QJsonObject>("appended"); // the tracker's row after the sheet opened; empty for none
    QTest::addColumn<bool>("midEdit");         // appended while the action's write is staged
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<qint64>>("now");    // rows and seconds the action reports; empty when done
    const QJsonObject promo600{{"project", "Promo"}, {"duration", 600}};
    const QJsonObject promo0{{"project", "Promo"}, {"duration", 0}};
    const QJsonObject other{{"project", "Tracked"}, {"duration", 600}};
    // The sheet opened on Promo: 4 rows, 990 s.
    for (const bool split : {true, false}) {
        const char *op = split ? "split" : "delete";
        QTest::addRow("%s, unchanged", op) << split << QJsonObject() << false << 4 << QList<qint64>();
        // A refusal reports what the log holds now: 4 + 1 rows and 990 + 600 = 1590 seconds.
        QTest::addRow("%s, tracker adds to the session", op) << split << promo600 << false << 0
                                                            << QList<qint64>{5, 1590};
        // The sheet's figures still match when the edit begins, so the comparison has to be
        // repeated when the edit runs again on the tracker's content.
        QTest::addRow("%s, tracker adds to it while the write is staged", op)
            << split << promo600 << true << 0 << QList<qint64>{5, 1590};
        // The seconds stay at 990 and only the row count tells the difference, so comparing the
        // time alone would let the new row be deleted unseen.
        QTest::addRow("%s, a row of no time still counts", op) << split << promo0 << false << 0
                                                              << QList<qint64>{5, 990};
        // Only the named session is compared; growth elsewhere in the log must not block the
        // action.
        QTest::addRow("%s, tracker adds to another session", op) << split << other << false << 4 << QList<qint64>();
        QTest::addRow("%s, another session while staged", op) << split << other << true << 4 << QList<qint64>();
    }
}

// The tracker appends to the session being tracked: a split or delete planned on the
// rows its sheet showed changes nothing once the log holds more, and says what it holds.
void TestSessionsStore::actionsAsShownTakeOnlyWhatWasShown()
{
    QFETCH(bool, split);
    QFETCH(QJsonObject, appended);
    QFETCH(bool, midEdit);
    QFETCH(int, count);
    QFETCH(QList<qint64>, now);
    TestEnvironment env;
    env.writeDataFile(kLog, kFixture);
    FakeTracker tracker(env.dataDir());
    const SessionsStore::SessionShape shown{4, 990};
    // Without midEdit the row is in the log before the action starts, so the very first look
    // already differs from what was shown.
    if (!appended.isEmpty() && !midEdit)
        QVERIFY(tracker.appendRow(appended));
    int staged = 0;
    ConditionalReplace::setHookForTesting([&](ConditionalReplace::Moment at) {
        if (midEdit && at == ConditionalReplace::Moment::Staged && staged++ == 0)
            QVERIFY(tracker.appendRow(appended));
    });
    // Read after the tracker's early append, so that a refused action can be checked against the
    // log as it found it.
    const QByteArray before = env.readDataFile(kLog);

    const SessionsStore::AsShown result =
        split ? SessionsStore::splitSessionAsShown(u"Promo"_s, shown, {{u"Promo A"_s, 490}, {u"Promo B"_s, 500}})
              : SessionsStore::deleteSessionAsShown(u"Promo"_s, shown);
    QCOMPARE(result.rows, count);
    // The current shape is given only with a refusal; a finished action leaves it empty.
    QCOMPARE(result.now.has_value(), !now.isEmpty());
    if (result.now)
        QCOMPARE((QList<qint64>{result.now->rows, result.now->seconds}), now);
    // Whether the action goes through or not, the appended row must be in the log exactly once.
    if (!appended.isEmpty())
        QCOMPARE(rowsOf(env, appended.value("project"_L1).toString()).count(appended), 1);
    if (count == 0) {
        QCOMPARE(rowsOf(env, u"Promo"_s).size(), 5); // the tracker's row with the four shown
        // When the row came in mid-edit, the bytes taken earlier lack it, so they can be compared
        // only in the other case.
        if (!midEdit)
            QCOMPARE(env.readDataFile(kLog), before);
    } else {
        // Neither part is called Promo, so no row of that name is left after a split or a delete.
        QCOMPARE(rowsOf(env, u"Promo"_s).size(), 0);
        QCOMPARE(rowsOf(env, u"Promo A"_s).size(), split ? 1 : 0);
    }
    QVERIFY(onlyLogInFolder(env));

    // Gone altogether: the plain failure, no shape to name.
    const SessionsStore::AsShown gone = SessionsStore::deleteSessionAsShown(u"Ghost"_s, {1, 60});
    QCOMPARE(gone.rows, 0);
    // A session without rows still gets a shape, one of 0 rows, so callers can tell it from a
    // session that has grown.
    QCOMPARE(gone.now->rows, 0);
}

// Provides main() with a QCoreApplication, as no test needs a window. The moc output is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSessionsStore)
#include "tst_sessions_store.moc"
