/*
 * Runs InvoiceActions::markPaid and markUnpaid on files on disk and checks what they leave behind.
 * The ledger invoices.json lists the projects of each invoice, projects.json maps a project to the
 * sessions filed under it, and the rows in sessions.json carry the billed flag that has to follow
 * the invoice's status. Each test lays down all three in its own TestEnvironment, often with one
 * thing made to go wrong, marks invoice X, and then compares the Result and the files read back.
 */
#include "data/ConditionalReplace.h"
#include "models/InvoiceActions.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// One ledger entry as it stands in invoices.json. The id varies but generated_at is fixed, so two
// entries with the same id agree on both.
QJsonObject entry(const QString &id, const QString &status, const QStringList &projects)
{
    QJsonArray lines;
    for (const QString &name : projects)
        lines.append(QJsonObject{{"name", name}});
    return QJsonObject{{"id", id}, {"generated_at", "2025-03-01T10:00:00"}, {"status", status}, {"projects", lines}};
}

// Carries the same generated_at as entry(), so the record matches the ledger entry of that id on
// both fields.
InvoiceRecord record(const QString &id)
{
    InvoiceRecord r;
    r.id = id;
    r.generated_at = QStringLiteral("2025-03-01T10:00:00");
    return r;
}

} // namespace

class TestInvoiceActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unpaidKeepsWhatAnotherPaidInvoiceBills_data();
    void unpaidKeepsWhatAnotherPaidInvoiceBills();
    void markChecksEveryFileFirst_data();
    void markChecksEveryFileFirst();
    void markFollowsWhatTheLogDid_data();
    void markFollowsWhatTheLogDid();
};

void TestInvoiceActions::unpaidKeepsWhatAnotherPaidInvoiceBills_data()
{
    QTest::addColumn<QJsonArray>("ledger");
    // Names of the rows that still have billed set afterwards, in file order. With no other paid
    // invoice, unmarking X clears P and its sessions A and B, and leaves C, D and Q.
    QTest::addColumn<QStringList>("stillBilled");
    // "projects.json" files A and B under P, B and C under Q; D belongs to no invoice.
    QTest::newRow("no other paid invoice")
        << QJsonArray{entry("X", "paid", {"P"}), entry("Y", "unpaid", {"Q"})} << QStringList{"C", "D", "Q"};
    // B is filed under both projects and Y still bills Q, so only A and P are cleared.
    QTest::newRow("a shared session stays billed")
        << QJsonArray{entry("X", "paid", {"P"}), entry("Y", "paid", {"Q"})} << QStringList{"B", "C", "D", "Q"};
    // Y bills everything that X does, so no row may change.
    QTest::newRow("the same project on another paid invoice")
        << QJsonArray{entry("X", "paid", {"P"}), entry("Y", "paid", {"P"})} << QStringList{"A", "B", "C", "D", "P", "Q"};
    // The status is compared with its case: "Paid" protects nothing, so B is cleared as in the
    // first row.
    QTest::newRow("only an exact paid counts")
        << QJsonArray{entry("X", "paid", {"P"}), entry("Y", "Paid", {"Q"})} << QStringList{"C", "D", "Q"};
    // Both entries share id and time, yet the second still counts as another paid invoice and
    // keeps B. The entry at index 0 is the one that turns unpaid.
    QTest::newRow("a paid twin with the same key")
        << QJsonArray{entry("X", "paid", {"P"}), entry("X", "paid", {"Q"})} << QStringList{"B", "C", "D", "Q"};
    // X covers all but D, and Y still holds Q with B and C, which leaves only A and P to clear.
    QTest::newRow("an invoice of two projects")
        << QJsonArray{entry("X", "paid", {"P", "Q"}), entry("Y", "paid", {"Q"})} << QStringList{"B", "C", "D", "Q"};
}

void TestInvoiceActions::unpaidKeepsWhatAnotherPaidInvoiceBills()
{
    QFETCH(QJsonArray, ledger);
    QFETCH(QStringList, stillBilled);
    TestEnvironment env;
    QVERIFY(env.writeDataFile("invoices.json", QJsonDocument(ledger).toJson()));
    QVERIFY(env.writeDataFile("projects.json", R"({"P": ["A", "B"], "Q": ["B", "C"]})"));
    // Each row starts out billed, so a missing name afterwards means that the mark cleared it. P
    // and Q have rows too because a project's own name is flagged along with its bundled sessions.
    QJsonArray rows;
    for (const char *name : {"A", "B", "C", "D", "P", "Q"})
        rows.append(QJsonObject{{"project", name}, {"duration", 60}, {"billed", true}});
    QVERIFY(env.writeDataFile("sessions.json", QJsonDocument(QJsonObject{{"sessions", rows}}).toJson()));

    QCOMPARE(InvoiceActions::markUnpaid(record("X")).outcome, InvoiceActions::Outcome::done);

    QStringList billed;
    const QJsonArray after = QJsonDocument::fromJson(env.readDataFile("sessions.json")).object().value("sessions").toArray();
    for (const QJsonValue &row : after) {
        if (row.toObject().value("billed").toBool())
            billed << row.toObject().value("project").toString();
    }
    QCOMPARE(billed, stillBilled);
    QCOMPARE(QJsonDocument::fromJson(env.readDataFile("invoices.json")).array().at(0).toObject().value("status"),
             QJsonValue("unpaid"));
}

void TestInvoiceActions::markChecksEveryFileFirst_data()
{
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // "<folder>" for a folder, "<missing>" for none
    QTest::addColumn<QString>("unreadable"); // the file named, empty when the mark goes through
    QTest::newRow("log not JSON") << true << "sessions.json" << QByteArray("{\"sessions\": [") << "sessions.json";
    QTest::newRow("log a folder") << false << "sessions.json" << QByteArray("<folder>") << "sessions.json";
    QTest::newRow("log rows not a list") << true << "sessions.json" << QByteArray(R"({"sessions": 5})")
                                         << "sessions.json";
    QTest::newRow("log a row not an object") << false << "sessions.json" << QByteArray(R"({"sessions": [1]})")
                                             << "sessions.json";
    QTest::newRow("bundles not JSON") << true << "projects.json" << QByteArray("{oops") << "projects.json";
    QTest::newRow("bundles a list") << false << "projects.json" << QByteArray("[]") << "projects.json";
    QTest::newRow("bundles a folder") << true << "projects.json" << QByteArray("<folder>") << "projects.json";
    // A missing file is not an unreadable one: without bundles or without a log the mark still
    // goes through.
    QTest::newRow("bundles missing") << true << "projects.json" << QByteArray("<missing>") << QString();
    QTest::newRow("log missing") << false << "sessions.json" << QByteArray("<missing>") << QString();
}

// The ledger is written first: a file the mark goes on to cannot be one it can't use.
void TestInvoiceActions::markChecksEveryFileFirst()
{
    QFETCH(bool, paid);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, unreadable);
    TestEnvironment env;
    // The ledger and the row start in the state opposite to the one asked for, so that a mark that
    // goes through has something to change.
    const QJsonArray ledger{entry("X", paid ? "unpaid" : "paid", {"P"})};
    QVERIFY(env.writeDataFile("invoices.json", QJsonDocument(ledger).toJson()));
    QVERIFY(env.writeDataFile("projects.json", R"({"P": ["A"]})"));
    const QJsonObject row{{"project", "A"}, {"duration", 60}, {"billed", !paid}};
    QVERIFY(env.writeDataFile("sessions.json", QJsonDocument(QJsonObject{{"sessions", QJsonArray{row}}}).toJson()));
    // The good file has to go first, because a folder can't be made under a name that a file still
    // holds.
    QVERIFY(QFile::remove(env.dataFile(file)));
    if (content == "<folder>")
        QVERIFY(QDir().mkpath(env.dataFile(file)));
    else if (content != "<missing>")
        QVERIFY(env.writeDataFile(file, content));
    const QStringList files{"invoices.json", "projects.json", "sessions.json"};
    // Taken after the damage, so the comparison below covers the damaged file as well.
    QList<QByteArray> before;
    for (const QString &f : files)
        before << env.readDataFile(f);

    const InvoiceActions::Result result = paid ? InvoiceActions::markPaid(record("X")) : InvoiceActions::markUnpaid(record("X"));
    if (!unreadable.isEmpty()) {
        QCOMPARE(result.outcome, InvoiceActions::Outcome::unreadable);
        QCOMPARE(InvoiceActions::unreadableMessage(result.file),
                 QStringLiteral("Couldn't read %1. Nothing was changed.").arg(unreadable));
        // All three files are compared, the ledger included: a mark that saved it before finding
        // the bad file would be caught here.
        for (qsizetype i = 0; i < files.size(); ++i)
            QCOMPARE(env.readDataFile(files.at(i)), before.at(i));
        return;
    }
    QCOMPARE(result.outcome, InvoiceActions::Outcome::done);
    const QJsonValue status = QJsonDocument::fromJson(env.readDataFile("invoices.json")).array().at(0)["status"];
    QCOMPARE(status, QJsonValue(paid ? "paid" : "unpaid"));
    // The log has a row for A but none for P, so without the bundle it must stay byte for byte the
    // same.
    if (file == "projects.json") // no bundle: only the project's own name is flagged
        QCOMPARE(env.readDataFile("sessions.json"), before.at(2));
}

// The macro needs only the class declaration, so the slots defined below it in the same file still
// run.
QTEST_GUILESS_MAIN(TestInvoiceActions)
#include "tst_invoice_actions.moc"

void TestInvoiceActions::markFollowsWhatTheLogDid_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("message"); // the start of what a failed mark says
    QTest::newRow("the log is a link") << "link" << true << QString();
    QTest::newRow("no row to flag") << "no rows" << true << QString();
    QTest::newRow("the tracker writes at every try")
        << "busy" << false << "Couldn't update the sessions: the tracker kept changing sessions.json. Nothing was changed.";
    QTest::newRow("the disk refuses the log")
        << "refused" << false << "Couldn't save sessions.json: the disk refused the write. Nothing was changed.";
}

// The ledger says paid only when the log's rows say billed: a log that could not be
// written leaves the invoice unpaid, and nothing to flag is no failure.
void TestInvoiceActions::markFollowsWhatTheLogDid()
{
    QFETCH(QString, situation);
    QFETCH(bool, done);
    QFETCH(QString, message);
    TestEnvironment env;
    QVERIFY(env.writeDataFile("invoices.json", QJsonDocument(QJsonArray{entry("X", "unpaid", {"P"})}).toJson()));
    QVERIFY(env.writeDataFile("projects.json", R"({"P": ["A"]})"));
    // B is filed under no project, so in that situation marking P finds no row to flag.
    const QString session = situation == "no rows" ? "B" : "A";
    // The row has no billed key at all; reading it back as undefined later proves that nobody
    // touched it.
    const QByteArray log = QJsonDocument(QJsonObject{{"sessions", QJsonArray{QJsonObject{{"project", session}, {"duration", 60}}}}}).toJson();
    const QString realLog = env.root() + "/elsewhere/log.json";
    if (situation == "link") {
        QVERIFY(QDir().mkpath(env.root() + "/elsewhere"));
        QFile real(realLog);
        QVERIFY(real.open(QIODevice::WriteOnly) && real.write(log) == log.size());
        real.close();
        QVERIFY(QDir().mkpath(env.dataDir()));
        // The data folder gets only a link, while the log itself lies outside it. The mark has to
        // write through to that target.
        QVERIFY(QFile::link(realLog, env.dataFile("sessions.json")));
    } else {
        QVERIFY(env.writeDataFile("sessions.json", log));
    }
    // Kept as bytes: after a failed mark the ledger must be identical, not merely say unpaid.
    const QByteArray ledger = env.readDataFile("invoices.json");
    int trackerWrites = 0;
    // Plays the tracker by rewriting the log each time a replacement has been staged. One more
    // space is added every time, so the JSON means the same but the bytes never repeat, and each
    // try finds a file that has changed under it.
    if (situation == "busy") {
        ConditionalReplace::setHookForTesting([&](ConditionalReplace::Moment moment) {
            if (moment == ConditionalReplace::Moment::Staged)
                env.writeDataFile("sessions.json", log + QByteArray(++trackerWrites, ' '));
        });
    }
    // Held in an optional so that the fault exists in just one situation and can be ended before
    // the results are read.
    std::optional<WriteFault> fault;
    if (situation == "refused")
        fault.emplace("sessions");

    const InvoiceActions::Result result = InvoiceActions::markPaid(record("X"));
    // The hook refers to this function's local variables, so it must be gone before they are, and
    // must not act on later rows.
    ConditionalReplace::setHookForTesting({});
    fault.reset();

    const QJsonValue status = QJsonDocument::fromJson(env.readDataFile("invoices.json")).array().at(0)["status"];
    const QJsonValue billed =
        QJsonDocument::fromJson(env.readDataFile("sessions.json")).object()["sessions"].toArray().at(0)["billed"];
    if (done) {
        QCOMPARE(result.outcome, InvoiceActions::Outcome::done);
        QCOMPARE(status, QJsonValue("paid"));
        // With no row to flag, success leaves the row for B as it was, without a billed key.
        QCOMPARE(billed, situation == "no rows" ? QJsonValue(QJsonValue::Undefined) : QJsonValue(true));
    } else {
        QCOMPARE(result.outcome, InvoiceActions::Outcome::failed);
        // Only the start is compared, since the message may go on with more detail.
        QVERIFY2(result.message.startsWith(message), qPrintable(result.message));
        QCOMPARE(env.readDataFile("invoices.json"), ledger);
        QCOMPARE(billed, QJsonValue(QJsonValue::Undefined));
    }
    // Putting a new file over the link's own name would pass the checks above, as the rows would
    // read the same; only this one notices that the link is gone.
    if (situation == "link")
        QVERIFY(QFileInfo(env.dataFile("sessions.json")).isSymLink());
    QVERIFY(QDir(env.dataDir()).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty()); // no leftovers
}
