/*
 * Checks the name key used for project metrics and the totals built with it. A test writes
 * sessions.json, projects.json or invoices.json into a TestEnvironment, loads the log and passes
 * it to computeAll(), which returns its results by project id. Bundles and invoices are not passed
 * in but picked up from the written files, so the environment comes first, then the files, then
 * the calls.
 */
#include "engine/ProjectMatchKey.h"
#include "engine/ProjectMetrics.h"
#include "engine/SessionLog.h"
#include "support/TestEnvironment.h"

#include <QTest>

namespace {
PlannedProject project(const QString &id, const QString &name)
{
    PlannedProject p = PlannedProject::makeNew();
    p.id = id;
    p.name = name;
    return p;
}
}

class TestProjectMetrics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matchKey_data();
    void matchKey();
    void trackedSecondsByName();
    void bundlesWidenTheKeys();
    void billedMoney();
    void brokenFilesCountAsEmpty();
    void knownProjectNames();
};

void TestProjectMetrics::matchKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("mixed") << "Acme Promo-Cut_v2.prproj" << "acmepromocutv2.prproj";
    QTest::newRow("tabs, breaks, no-break space") << QStringLiteral("A\tB\nC\u00A0D\u3000E") << "abcde";
    QTest::newRow("dots and accents stay") << "Café.Déjà" << "café.déjà";
    QTest::newRow("hyphen with a mark stays") << QStringLiteral("a-\u0301b") << QStringLiteral("a-\u0301b");
    QTest::newRow("space with a mark goes whole") << QStringLiteral("a \u0301b") << "ab";
    // The literals are split because a hex escape takes in all hex digits after it: \x01 directly
    // followed by c would be read as one number.
    QTest::newRow("CR LF goes, other controls stay") << QStringLiteral("A\r\nB\x01" "-C_\x1F") << QStringLiteral("ab\x01" "c\x1F");
}

void TestProjectMetrics::matchKey()
{
    QFETCH(QString, name);
    QTEST(projectMatchKey(name), "key");
}

void TestProjectMetrics::trackedSecondsByName()
{
    TestEnvironment env;
    // Three spellings share one key: 10 + 20 + 40 = 70. The segment's 999 is not added, the dot
    // gives Acme.Promo another key, and the row without a duration adds nothing.
    env.writeDataFile(QStringLiteral("sessions.json"), R"({"sessions":[
        {"project":"acme promo","duration":10},
        {"project":"ACME_PROMO","duration":20},
        {"project":"AcmePromo","duration":40,"major":true,"segments":[{"project":"x","duration":999}]},
        {"project":"Acme.Promo","duration":80},
        {"project":"","duration":160},
        {"project":"acme promo"}
    ]})");
    const auto metrics = ProjectMetrics::computeAll({project("P1", "Acme-Promo"), project("P2", "Acme-Promo"),
                                                     project("P3", "Other")}, *SessionLog::load());
    QCOMPARE(metrics.size(), 3);
    QCOMPARE(metrics.value("P1").trackedSeconds, 70);
    QCOMPARE(metrics.value("P2"), metrics.value("P1")); // same name, same totals
    QCOMPARE(metrics.value("P3"), ProjectMetrics::Result());
    QVERIFY(ProjectMetrics::computeAll({}, *SessionLog::load()).isEmpty());

    // A later project with the same id replaces the earlier entry.
    const auto replaced = ProjectMetrics::computeAll({project("P1", "Acme-Promo"), project("P1", "Other")}, *SessionLog::load());
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(replaced.value("P1").trackedSeconds, 0);
}

void TestProjectMetrics::bundlesWidenTheKeys()
{
    TestEnvironment env;
    env.writeDataFile(QStringLiteral("sessions.json"), R"({"sessions":[
        {"project":"Cut 1","duration":100},{"project":"cut_2","duration":200},
        {"project":"Acme Promo","duration":5},{"project":"Cut 3","duration":1000}]})");
    // The titles Acme Promo and acme-promo fold to one key, so both lists count: 100 + 200, plus 5
    // for the project's own name. Listing Acme Promo inside its own bundle doesn't add that 5
    // twice, and Cut 3 belongs to another title.
    env.writeDataFile(QStringLiteral("projects.json"),
                      R"({"Acme Promo":["Cut 1","Acme Promo"],"acme-promo":["Cut 2"],"Else":["Cut 3"]})");
    const auto metrics = ProjectMetrics::computeAll({project("P", "Acme Promo")}, *SessionLog::load());
    QCOMPARE(metrics.value("P").trackedSeconds, 305); // the project's own session counts once
}

void TestProjectMetrics::billedMoney()
{
    TestEnvironment env;
    env.writeDataFile(QStringLiteral("projects.json"), R"({"Promo":["Cut 1"]})");
    // Paid and unpaid invoices both count: 100.5 + 20 = 120.5. Cut 1 is left out, as bundles widen
    // tracked time but not money, and entries with a zero, negative or absent amount, or without a
    // name, add nothing.
    env.writeDataFile(QStringLiteral("invoices.json"), R"([
        {"status":"paid","projects":[{"name":"promo","amount":100.5},{"name":"Cut 1","amount":50}]},
        {"status":"unpaid","projects":[{"name":"PROMO","amount":20},{"name":"Promo","amount":0},
                                       {"name":"Promo","amount":-5},{"amount":70},{"name":"Promo"}]},
        {"total":10}
    ])");
    QCOMPARE(ProjectMetrics::computeAll({project("P", "Promo")}, *SessionLog::load()).value("P").billed, 120.5);
}

void TestProjectMetrics::brokenFilesCountAsEmpty()
{
    TestEnvironment env;
    // All three files parse as JSON, but a number is given as text twice and an object as a list
    // once. That is enough for a file to count as empty, and the caller sees plain default
    // results.
    env.writeDataFile(QStringLiteral("sessions.json"), R"({"sessions":[{"project":"Promo","duration":"60"}]})");
    env.writeDataFile(QStringLiteral("invoices.json"), R"([{"projects":[{"name":"Promo","amount":"5"}]}])");
    env.writeDataFile(QStringLiteral("projects.json"), R"(["Promo"])");
    QCOMPARE(ProjectMetrics::computeAll({project("P", "Promo")}, *SessionLog::load()).value("P"), ProjectMetrics::Result());
    QVERIFY(ProjectMetrics::knownProjectNames(*SessionLog::load()).isEmpty());
}

void TestProjectMetrics::knownProjectNames()
{
    TestEnvironment env;
    // Names are compared exactly, not by key, so "Alpha " with its space and "alpha" are both
    // listed. Zeta appears once, the empty name and the bundle member x not at all, and capitals
    // sort before small letters.
    env.writeDataFile(QStringLiteral("sessions.json"), R"({"sessions":[
        {"project":"beta"},{"project":"Alpha "},{"project":"Zeta"},{"project":""},{"app":"X"},{"project":"Zeta"}]})");
    env.writeDataFile(QStringLiteral("projects.json"), R"({"Zeta":[],"alpha":["x"]})");
    QCOMPARE(ProjectMetrics::knownProjectNames(*SessionLog::load()), QStringList({"Alpha ", "Zeta", "alpha", "beta"}));
}

QTEST_GUILESS_MAIN(TestProjectMetrics)
#include "tst_project_metrics.moc"
