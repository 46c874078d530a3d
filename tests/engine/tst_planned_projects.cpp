/*
 * Tests PlannedProjectsStore through files in a TestEnvironment: decoding, saving, upsert(),
 * remove(), and what is left behind when a call is turned down or a write fails. Loading is all or
 * nothing, so one bad record makes the whole list read as empty. Editing such a file is refused,
 * since writing back that empty list would lose the records in it. project() builds values to save
 * and record() builds raw JSON text to load; the tests then compare the reloaded list or the
 * file's bytes.
 */
#include "data/PlannedProjectsStore.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
const QByteArray kFile = QByteArray(kPlannedProjectsFileName.data(), kPlannedProjectsFileName.size());

// createdAt is UTC in whole seconds, the precision the file keeps, so a project saved and reloaded
// compares equal.
PlannedProject project(const QString &id, ProjectStatus status, qint64 sortIndex)
{
    PlannedProject p;
    p.id = id;
    p.name = u"Project "_s + id;
    p.status = status;
    p.sortIndex = sortIndex;
    p.createdAt = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);
    return p;
}

// Returns one valid object with extra placed before the closing brace, so extra must be empty or
// begin with a comma.
QByteArray record(const QByteArray &extra)
{
    return R"({"id":"A","name":"Promo","status":"upcoming","sortIndex":0,"createdAt":"2025-03-14T09:30:00Z")"
        + extra + "}";
}

QStringList ids(const QList<PlannedProject> &projects)
{
    QStringList out;
    for (const auto &p : projects)
        out << p.id;
    return out;
}
}

class TestPlannedProjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void fullRecordRoundTrip();
    void newProjectDefaults();
    void upsertPlacesNewProjects_data();
    void upsertPlacesNewProjects();
    void upsertReplacesFirstWithSameId();
    void deleteRemovesEveryCopy();
    void unusableFileIsNeverWrittenOver_data();
    void unusableFileIsNeverWrittenOver();
    void failedWritesLeaveOldFile();
};

void TestPlannedProjects::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count"); // 0 also for a file that reads as empty

    QTest::newRow("minimal") << "[" + record("") + "]" << 1;
    // null is taken as absent only for optional fields; the "required null" row below rejects it
    // for id.
    QTest::newRow("nulls are absent") << "[" + record(R"(,"price":null,"clientName":null,"startDate":null)") + "]" << 1;
    QTest::newRow("offset zone") << "[" + record(R"(,"startDate":"2025-03-10T14:00:00+01:00")") + "]" << 1;
    // The first record is good, yet the fraction of a second in the other one empties the whole
    // result.
    QTest::newRow("fraction in one record")
        << "[" + record("") + R"(,{"id":"B","name":"x","status":"upcoming","sortIndex":0,"createdAt":"2025-03-14T09:30:00.700Z"}])"
        << 0;
    QTest::newRow("date without zone") << "[" + record(R"(,"targetDate":"2025-03-14T09:30:00")") + "]" << 0;
    QTest::newRow("date only") << "[" + record(R"(,"targetDate":"2025-03-14")") + "]" << 0;
    QTest::newRow("impossible day") << "[" + record(R"(,"targetDate":"2025-02-30T09:30:00Z")") + "]" << 0;
    QTest::newRow("unknown status") << QByteArray(R"([{"id":"A","name":"x","status":"done","sortIndex":0,"createdAt":"2025-03-14T09:30:00Z"}])") << 0;
    QTest::newRow("no createdAt") << QByteArray(R"([{"id":"A","name":"x","status":"upcoming","sortIndex":0}])") << 0;
    QTest::newRow("required null") << QByteArray(R"([{"id":null,"name":"x","status":"upcoming","sortIndex":0,"createdAt":"2025-03-14T09:30:00Z"}])") << 0;
    QTest::newRow("fractional sortIndex") << QByteArray(R"([{"id":"A","name":"x","status":"upcoming","sortIndex":1.5,"createdAt":"2025-03-14T09:30:00Z"}])") << 0;
    QTest::newRow("price as text") << "[" + record(R"(,"price":"100")") + "]" << 0;
    QTest::newRow("element not object") << "[" + record("") + ",1]" << 0;
    QTest::newRow("top-level object") << QByteArray("{}") << 0;
    QTest::newRow("invalid json") << QByteArray("[{") << 0;
}

void TestPlannedProjects::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(int, count);
    TestEnvironment env;
    env.writeDataFile(kPlannedProjectsFileName, json);
    const auto projects = PlannedProjectsStore::loadAll();
    QCOMPARE(projects.size(), count);
    if (count)
        QCOMPARE(projects[0].createdAt, QDateTime(QDate(2025, 3, 14), QTime(9, 30), Qt::UTC));
}

void TestPlannedProjects::fullRecordRoundTrip()
{
    TestEnvironment env;
    PlannedProject p = project(u"X"_s, ProjectStatus::inProgress, 7);
    p.clientName = u"Acme"_s;
    p.startDate = QDateTime(QDate(2025, 3, 10), QTime(14, 0, 0, 900)); // local, with a fraction
    p.invoicedAt = QDateTime(QDate(2025, 4, 1), QTime(8, 0), Qt::UTC);
    p.price = 1500.5;
    p.estimatedHours = 12;
    p.notes = u"Cut \"final\""_s;
    QVERIFY(PlannedProjectsStore::saveAll({p}));

    const QByteArray bytes = env.readDataFile(kPlannedProjectsFileName);
    // 14:00 local time is 18:00 UTC here, so the check needs a local zone four hours behind UTC on
    // that date.
    QVERIFY(bytes.contains(R"("startDate": "2025-03-10T18:00:00Z")")); // UTC, whole seconds
    QVERIFY(!bytes.contains("null"));
    QVERIFY(!bytes.contains("targetDate"));
    // The two order checks expect keys sorted by name, whatever order the fields were set in.
    QVERIFY(bytes.indexOf("clientName") < bytes.indexOf("createdAt"));
    QVERIFY(bytes.indexOf("\"startDate\"") < bytes.indexOf("\"status\""));

    const auto read = PlannedProjectsStore::loadAll();
    QCOMPARE(read.size(), 1);
    // The 900 ms are cut off, not rounded up to 14:00:01. QDateTime compares instants, so this
    // local value matches the 18:00 UTC from the file.
    p.startDate = QDateTime(QDate(2025, 3, 10), QTime(14, 0));
    QCOMPARE(read[0], p);

    // Non-finite numbers have no JSON form: nothing is written.
    p.price = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(!PlannedProjectsStore::saveAll({p}));
    // The failed save must leave the earlier bytes, not an empty or partial file.
    QCOMPARE(env.readDataFile(kPlannedProjectsFileName), bytes);
}

void TestPlannedProjects::newProjectDefaults()
{
    // Set up before makeNew() is called, so that createdAt can be compared with an exact time.
    FakeClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 30, 0, 700), Qt::UTC));
    const PlannedProject a = PlannedProject::makeNew();
    const PlannedProject b = PlannedProject::makeNew();
    // Upper case and no braces, unlike what QUuid::toString() gives by default.
    static const QRegularExpression uuid(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s);
    QVERIFY2(uuid.match(a.id).hasMatch(), qPrintable(a.id));
    QVERIFY(a.id != b.id);
    QVERIFY(a.name.isEmpty());
    QCOMPARE(a.status, ProjectStatus::upcoming);
    QCOMPARE(a.sortIndex, 0);
    QCOMPARE(a.createdAt, QDateTime::fromMSecsSinceEpoch(clock.ms()));
    QVERIFY(!a.clientName && !a.startDate && !a.price && !a.notes);
}

void TestPlannedProjects::upsertPlacesNewProjects_data()
{
    QTest::addColumn<QList<int>>("completedIndexes"); // existing completed projects
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("empty file") << QList<int>{} << int(ProjectStatus::completed) << qint64(0);
    // The new index is the highest within the same status plus one: 0, 4, 2 give 5, while the
    // count would give 3.
    QTest::newRow("highest plus one, not the count") << QList<int>{0, 4, 2} << int(ProjectStatus::completed) << qint64(5);
    QTest::newRow("status nobody has") << QList<int>{0, 4, 2} << int(ProjectStatus::upcoming) << qint64(0);
    // The highest is taken from the records alone: starting the search at 0 or -1 would give 1 or
    // 0 instead of -2.
    QTest::newRow("only negatives") << QList<int>{-3} << int(ProjectStatus::completed) << qint64(-2);
}

void TestPlannedProjects::upsertPlacesNewProjects()
{
    QFETCH(QList<int>, completedIndexes);
    QFETCH(int, status);
    QFETCH(qint64, expected);
    TestEnvironment env;
    QList<PlannedProject> existing;
    // Ids are 0, 1, 2 and so on, so none equals "new" and the upsert has to append.
    for (int i : completedIndexes)
        existing << project(QString::number(existing.size()), ProjectStatus::completed, i);
    // With nothing to save the file is left missing, so the first row also covers an upsert that
    // creates it.
    if (!existing.isEmpty())
        QVERIFY(PlannedProjectsStore::saveAll(existing));

    // The 99 must be ignored: a new project gets its index from the store.
    QCOMPARE(PlannedProjectsStore::upsert(project(u"new"_s, ProjectStatus(status), 99)), JsonFile::EditResult::Written);
    const auto after = PlannedProjectsStore::loadAll();
    QCOMPARE(after.size(), existing.size() + 1);
    QCOMPARE(after.last().id, u"new"_s); // appended
    QCOMPARE(after.last().sortIndex, expected);
}

void TestPlannedProjects::upsertReplacesFirstWithSameId()
{
    TestEnvironment env;
    QVERIFY(PlannedProjectsStore::saveAll({project(u"a"_s, ProjectStatus::upcoming, 0),
                                           project(u"b"_s, ProjectStatus::upcoming, 1),
                                           project(u"a"_s, ProjectStatus::upcoming, 2)}));
    // An existing id keeps its place and takes the caller's index 42, unlike a new one; the later
    // copy of a stays untouched.
    PlannedProject changed = project(u"a"_s, ProjectStatus::completed, 42);
    changed.name = u"Renamed"_s;
    QCOMPARE(PlannedProjectsStore::upsert(changed), JsonFile::EditResult::Written);
    const auto after = PlannedProjectsStore::loadAll();
    QCOMPARE(ids(after), (QStringList{u"a"_s, u"b"_s, u"a"_s}));
    QCOMPARE(after[0], changed); // in place, with the index the caller passed
    QCOMPARE(after[2].name, u"Project a"_s);
}

void TestPlannedProjects::deleteRemovesEveryCopy()
{
    TestEnvironment env;
    // Written does not mean that something was removed: it is also the answer without a file and
    // for an unknown id.
    QCOMPARE(PlannedProjectsStore::remove(u"nothing"_s), JsonFile::EditResult::Written);
    QCOMPARE(QJsonDocument::fromJson(env.readDataFile(kPlannedProjectsFileName)).array(), QJsonArray());

    QVERIFY(PlannedProjectsStore::saveAll({project(u"a"_s, ProjectStatus::upcoming, 0),
                                           project(u"b"_s, ProjectStatus::upcoming, 1),
                                           project(u"a"_s, ProjectStatus::upcoming, 2),
                                           project(u"c"_s, ProjectStatus::upcoming, 3)}));
    QCOMPARE(PlannedProjectsStore::remove(u"a"_s), JsonFile::EditResult::Written);
    QCOMPARE(ids(PlannedProjectsStore::loadAll()), (QStringList{u"b"_s, u"c"_s}));
    QCOMPARE(PlannedProjectsStore::remove(u"zzz"_s), JsonFile::EditResult::Written);
    QCOMPARE(ids(PlannedProjectsStore::loadAll()), (QStringList{u"b"_s, u"c"_s}));
}

void TestPlannedProjects::unusableFileIsNeverWrittenOver_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("invalid json") << QByteArray("[{\"id\":");
    // B has an id but no other required field, which is enough to lock the good record A beside
    // it: removing A is refused too.
    QTest::newRow("one bad record") << "[" + record("") + R"(,{"id":"B"}])";
    QTest::newRow("object") << QByteArray(R"({"projects":[]})");
}

void TestPlannedProjects::unusableFileIsNeverWrittenOver()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    env.writeDataFile(kPlannedProjectsFileName, bytes);
    QCOMPARE(PlannedProjectsStore::upsert(project(u"n"_s, ProjectStatus::upcoming, 0)), JsonFile::EditResult::Refused);
    QCOMPARE(PlannedProjectsStore::remove(u"A"_s), JsonFile::EditResult::Refused);
    // saveAll() takes the full new list from its caller, yet it too must turn down replacing a
    // file that cannot be read.
    QVERIFY(!PlannedProjectsStore::saveAll({}));
    QCOMPARE(env.readDataFile(kPlannedProjectsFileName), bytes);
}

void TestPlannedProjects::failedWritesLeaveOldFile()
{
    TestEnvironment env;
    QVERIFY(PlannedProjectsStore::saveAll({project(u"a"_s, ProjectStatus::upcoming, 0)}));
    const QByteArray before = env.readDataFile(kPlannedProjectsFileName);
    // Created after the first save and the reading of the bytes, as writes fail from here to the
    // end of the test.
    WriteFault fault;
    // WriteFailed, not Refused: the old file was usable and only the write went wrong.
    QCOMPARE(PlannedProjectsStore::upsert(project(u"b"_s, ProjectStatus::upcoming, 0)), JsonFile::EditResult::WriteFailed);
    QVERIFY(!PlannedProjectsStore::saveAll({}));
    QCOMPARE(env.readDataFile(kPlannedProjectsFileName), before);
}

QTEST_GUILESS_MAIN(TestPlannedProjects)
#include "tst_planned_projects.moc"
