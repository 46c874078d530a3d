/*
 * Covers two small stores of names: project bundles, which map a project to its sessions, and
 * hidden lists, which are sorted arrays of keys. The tests plant or build a file, make one change
 * and compare either the loaded value or the exact bytes. Byte comparison is what shows that a
 * call with nothing to do, or one facing a file of the wrong shape, left the file untouched.
 */
#include "data/HiddenList.h"
#include "data/ProjectsStore.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {
const QString kBundles = QStringLiteral("projects.json");
const QString kHiddenInvoices = QStringLiteral("v2_hidden_invoices.json");
const QString kHiddenSessions = QStringLiteral("v2_hidden_archive_sessions.json");
}

class TestProjectBundles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addSessionMovesIt();
    void removeSession();
    void unreadableBundlesKept();
    void hiddenInvoicesCompactSorted();
    void hiddenArchiveSessions();
    void hiddenListOfWrongShape_data();
    void hiddenListOfWrongShape();
};

void TestProjectBundles::addSessionMovesIt()
{
    TestEnvironment env;
    // s1 is in both bundles and twice in B. Adding it to B first takes out every occurrence and
    // then appends one, which turns B into s2, s1.
    env.writeDataFile(kBundles, R"({"A":["s1"],"B":["s1","s2","s1"]})");
    ProjectsStore::addSession(QStringLiteral("s1"), QStringLiteral("B"));
    NameLists bundles = ProjectsStore::loadAll();
    QCOMPARE(bundles.value("A"), QStringList()); // emptied bundle stays
    QVERIFY(bundles.contains("A"));
    QCOMPARE(bundles.value("B"), QStringList({"s2", "s1"}));

    // A bundle that does not exist yet is created by the move.
    ProjectsStore::addSession(QStringLiteral("s2"), QStringLiteral("New"));
    bundles = ProjectsStore::loadAll();
    QCOMPARE(bundles.value("B"), QStringList{"s1"});
    QCOMPARE(bundles.value("New"), QStringList{"s2"});
}

void TestProjectBundles::removeSession()
{
    TestEnvironment env;
    const QByteArray original = R"({"A":["s1"],"B":["s2"]})";
    env.writeDataFile(kBundles, original);
    ProjectsStore::removeSession(QStringLiteral("nowhere"));
    QCOMPARE(env.readDataFile(kBundles), original);
    ProjectsStore::removeSession(QStringLiteral("s1"));
    QCOMPARE(ProjectsStore::loadAll(), (NameLists{{"A", {}}, {"B", {"s2"}}}));
}

void TestProjectBundles::unreadableBundlesKept()
{
    TestEnvironment env;
    // One element that is not text makes the whole file unreadable, not just bundle A. If
    // addSession went on from the empty result, it would save only s3 and lose s1.
    const QByteArray broken = R"({"A":["s1", 2]})";
    env.writeDataFile(kBundles, broken);
    QVERIFY(ProjectsStore::loadAll().isEmpty());
    QVERIFY(!ProjectsStore::addSession(QStringLiteral("s3"), QStringLiteral("A")));
    ProjectsStore::removeSession(QStringLiteral("s1"));
    QCOMPARE(env.readDataFile(kBundles), broken);
}

void TestProjectBundles::hiddenInvoicesCompactSorted()
{
    TestEnvironment env;
    // Hidden in descending order, so the ascending file below comes from sorting and not from the
    // order of the calls.
    HiddenInvoicesStore::hide(QStringLiteral("INV-2025-0002|2025-03-06T10:00:00"));
    HiddenInvoicesStore::hide(QStringLiteral("INV-2025-0001|2025-03-05T14:07:09"));
    QCOMPARE(env.readDataFile(kHiddenInvoices),
             QByteArray(R"(["INV-2025-0001|2025-03-05T14:07:09","INV-2025-0002|2025-03-06T10:00:00"])"));
    // Planted unsorted on purpose: any write would sort it to a, b, so unchanged bytes prove that
    // none took place.
    env.writeDataFile(kHiddenInvoices, R"(["b","a"])");
    HiddenInvoicesStore::hide(QStringLiteral("a")); // already hidden: no write
    QCOMPARE(env.readDataFile(kHiddenInvoices), QByteArray(R"(["b","a"])"));
    QCOMPARE(HiddenInvoicesStore::loadAll(), (QSet<QString>{"a", "b"}));
}

void TestProjectBundles::hiddenArchiveSessions()
{
    TestEnvironment env;
    // Code point order: beyond the basic plane sorts after U+FF21, unlike UTF-16 order.
    const QString astral = QStringLiteral(u"\U0001F3AC clip");
    // In UTF-16 the clip symbol U+1F3AC starts with the surrogate 0xD83C, which is below 0xFF21,
    // so a plain QString comparison would put it first.
    const QString fullwidth = QStringLiteral(u"\uFF21 clip");
    QVERIFY(HiddenArchiveSessionsStore::write({astral, fullwidth, QStringLiteral("B"), QStringLiteral("a")}));
    QCOMPARE(QString::fromUtf8(env.readDataFile(kHiddenSessions)),
             QStringLiteral("[\"B\",\"a\",\"") + fullwidth + QStringLiteral("\",\"") + astral + QStringLiteral("\"]"));

    HiddenArchiveSessionsStore::unhide(QStringLiteral("B"));
    QCOMPARE(HiddenArchiveSessionsStore::loadAll().size(), 3);
    const QByteArray before = env.readDataFile(kHiddenSessions);
    // Neither call alters the set: the first key is not in it and "a" already is.
    HiddenArchiveSessionsStore::unhide(QStringLiteral("not hidden"));
    HiddenArchiveSessionsStore::hide(QStringLiteral("a"));
    QCOMPARE(env.readDataFile(kHiddenSessions), before);
}

void TestProjectBundles::hiddenListOfWrongShape_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("object") << QByteArray(R"({"a":1})");
    // The valid "a" is not salvaged; one wrong element empties the whole result.
    QTest::newRow("number element") << QByteArray(R"(["a",1])");
    QTest::newRow("not json") << QByteArray(R"(["a")");
}

void TestProjectBundles::hiddenListOfWrongShape()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    env.writeDataFile(kHiddenInvoices, bytes);
    QVERIFY(HiddenInvoicesStore::loadAll().isEmpty()); // every invoice shows again
    HiddenInvoicesStore::hide(QStringLiteral("x"));
    // Hiding on top of the empty result would replace the file with just x, so the call must leave
    // the bytes alone.
    QCOMPARE(env.readDataFile(kHiddenInvoices), bytes);
}

QTEST_GUILESS_MAIN(TestProjectBundles)
#include "tst_project_bundles.moc"
