/*
 * Checks what InvoicesStore does with the invoice ledger, the invoice number counter and the PDF
 * copies. Most tests put raw files into a TestEnvironment, call the store and read the files back
 * as JSON or as bytes. FakeClock fixes the present for results that depend on the date, and a
 * WriteFault makes writes fail for as long as it is in scope. Two rules recur: members the store
 * has no use for are kept, and a failed or refused change leaves the old bytes in place.
 */
#include "data/InvoicesStore.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// The counter lives apart from the ledger: taking a number rewrites the prefs file and only reads
// the ledger.
const QString kLedger = QStringLiteral("invoices.json");
const QString kPrefs = QStringLiteral("invoice_prefs.json");

QByteArray ledgerBytes(const QJsonArray &entries) { return QJsonDocument(entries).toJson(); }

// Bytes that are not a JSON array come back as an empty array, so tests about broken ledgers
// compare raw bytes instead.
QJsonArray readLedger(const TestEnvironment &env)
{
    return QJsonDocument::fromJson(env.readDataFile(kLedger)).array();
}

// Sets just the two members by which the mark functions find an entry; an id alone does not tell
// entries apart.
InvoiceRecord invoice(const QString &id, const QString &generatedAt)
{
    InvoiceRecord r;
    r.id = id;
    r.generated_at = generatedAt;
    return r;
}

// Gives local time, which matters for the overdue tests: a due day ends at local midnight.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}
}

class TestInvoicesStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void appendKeepsEntriesAndRefusesBrokenLedger();
    void markPaidAndUnpaid();
    void markFirstMatchOnly();
    void markNamesOtherPaidProjects();
    void markWithoutMatchOrWrite_data();
    void markWithoutMatchOrWrite();
    void updateClientName();
    void paymentTerms_data();
    void paymentTerms();
    void overdueDays_data();
    void overdueDays();
    void overdueCount();
    void nextInvoiceNumber_data();
    void nextInvoiceNumber();
    void nextInvoiceNumberRefuses();
    void nextInvoiceNumberSkipsTheLedger_data();
    void nextInvoiceNumberSkipsTheLedger();
    void resolvePDF();
    void resolvePDFOnlyPdfFiles_data();
    void resolvePDFOnlyPdfFiles();
    void archivePDFCopy();
    void archiveFileName_data();
    void archiveFileName();
};

void TestInvoicesStore::appendKeepsEntriesAndRefusesBrokenLedger()
{
    TestEnvironment env;
    // There is no ledger yet, so this first append has to create it.
    QVERIFY(InvoicesStore::append(QJsonObject{{"id", "A"}, {"future", QJsonArray{1}}}));
    QVERIFY(InvoicesStore::append(QJsonObject{{"id", "B"}}));
    const QJsonArray ledger = readLedger(env);
    QCOMPARE(ledger.size(), 2);
    QCOMPARE(ledger.at(1).toObject().value("id").toString(), QStringLiteral("B"));
    // The second append rewrites the file, so this shows that a member unknown to the store
    // survives the round trip.
    QCOMPARE(ledger.at(0).toObject().value("future").toArray().size(), 1);

    {
        // The inner scope ends the fault, so the refusals below come from the ledger's content and
        // not from a failing write.
        WriteFault fault;
        QVERIFY(!InvoicesStore::append(QJsonObject{{"id", "C"}}));
    }
    // Three unusable ledgers: JSON cut short, an element that is not an object, and an object at
    // the top. Appending as if they were empty would wipe out whatever they still hold.
    for (const QByteArray &broken : {QByteArray("[{\"id\":"), QByteArray("[{\"id\":\"A\"}, 3]"), QByteArray("{}")}) {
        env.writeDataFile(kLedger, broken);
        QVERIFY(!InvoicesStore::append(QJsonObject{{"id", "C"}}));
        QCOMPARE(env.readDataFile(kLedger), broken);
    }
}

void TestInvoicesStore::markPaidAndUnpaid()
{
    TestEnvironment env;
    FakeClock clock(local(2025, 3, 5, 9));
    env.writeDataFile(kLedger, ledgerBytes({QJsonObject{
        {"id", "INV-2025-0001"}, {"generated_at", "2025-03-01T10:00:00"}, {"status", "unpaid"},
        {"paid_date", QJsonValue::Null}, {"notes", "keep me"},
        {"projects", QJsonArray{QJsonObject{{"name", "Promo"}}, QJsonObject{{"seconds", 5}}, QJsonObject{{"name", "Teaser"}}}}}}));
    const InvoiceRecord r = invoice("INV-2025-0001", "2025-03-01T10:00:00");

    // The first list names the projects of the marked entry. Its second line has no name and is
    // skipped, leaving Promo and Teaser. The second list is for other paid entries, and there are
    // none here.
    const InvoicesStore::Mark marked{InvoicesStore::Mark::Outcome::marked, {"Promo", "Teaser"}, {}};
    QCOMPARE(InvoicesStore::markPaid(r), marked);
    QJsonObject entry = readLedger(env).at(0).toObject();
    QCOMPARE(entry.value("status").toString(), QStringLiteral("paid"));
    // The date comes from the clock and is stored as long English text without the time of day.
    QCOMPARE(entry.value("paid_date").toString(), QStringLiteral("March 5, 2025"));
    QCOMPARE(entry.value("notes").toString(), QStringLiteral("keep me"));

    QCOMPARE(InvoicesStore::markUnpaid(r), marked);
    entry = readLedger(env).at(0).toObject();
    QCOMPARE(entry.value("status").toString(), QStringLiteral("unpaid"));
    // Unmarking keeps the key and sets it to null; it does not remove it.
    QVERIFY(entry.contains("paid_date"));
    QVERIFY(entry.value("paid_date").isNull());
}

void TestInvoicesStore::markFirstMatchOnly()
{
    TestEnvironment env;
    const QJsonObject twin{{"id", "A"}, {"generated_at", "T"}, {"status", "unpaid"}};
    // The first entry differs only in the case of its time, "t" against "T", so it must not match.
    // The twins match equally well, and the earlier one is taken.
    env.writeDataFile(kLedger, ledgerBytes({QJsonObject{{"id", "A"}, {"generated_at", "t"}}, twin, twin}));
    const InvoicesStore::Mark marked{InvoicesStore::Mark::Outcome::marked, {}, {}}; // written, no names
    QCOMPARE(InvoicesStore::markPaid(invoice("A", "T")), marked);
    const QJsonArray ledger = readLedger(env);
    QVERIFY(!ledger.at(0).toObject().contains("status"));
    QCOMPARE(ledger.at(1).toObject().value("status").toString(), QStringLiteral("paid"));
    QCOMPARE(ledger.at(2).toObject().value("status").toString(), QStringLiteral("unpaid"));
}

void TestInvoicesStore::markNamesOtherPaidProjects()
{
    TestEnvironment env;
    // Each entry gets the same generated_at, so the id alone tells them apart, except for the two
    // entries called A.
    const auto entry = [](const char *id, const char *status, const QJsonArray &names) {
        QJsonArray lines;
        for (const QJsonValue &name : names)
            lines.append(QJsonObject{{"name", name}});
        return QJsonObject{{"id", id}, {"generated_at", "T"}, {"status", status}, {"projects", lines}};
    };
    // B adds P and Q to the list of other paid projects, and the second A adds Twin. R stays out
    // because C is "Paid", and S because D is unpaid.
    env.writeDataFile(kLedger, ledgerBytes({entry("A", "paid", {"P"}), entry("B", "paid", {"P", "Q"}),
                                            entry("C", "Paid", {"R"}), entry("D", "unpaid", {"S"}),
                                            entry("A", "paid", {"Twin"})}));
    // Only an exact "paid" counts; the marked entry itself never does, its twin does.
    const InvoicesStore::Mark unpaid{InvoicesStore::Mark::Outcome::marked, {"P"}, {"P", "Q", "Twin"}};
    // P appears in both lists for different reasons: it is a project of the marked entry and also
    // one of B, which is still paid.
    QCOMPARE(InvoicesStore::markUnpaid(invoice("A", "T")), unpaid);
    const InvoicesStore::Mark paid{InvoicesStore::Mark::Outcome::marked, {"S"}, {"P", "Q", "Twin"}};
    // The first A is unpaid by now, yet the list of others is the same, since P still comes from
    // B.
    QCOMPARE(InvoicesStore::markPaid(invoice("D", "T")), paid);
}

void TestInvoicesStore::markWithoutMatchOrWrite_data()
{
    QTest::addColumn<QByteArray>("ledger");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("failWrite");
    QTest::addColumn<InvoicesStore::Mark::Outcome>("outcome");
    using O = InvoicesStore::Mark::Outcome;
    // Neither this entry nor the record in the test has a generated_at, and two absent times
    // match, so the id decides.
    const QByteArray one = ledgerBytes({QJsonObject{{"id", "A"}, {"projects", QJsonArray{QJsonObject{{"name", "P"}}}}}});
    QTest::newRow("removed by hand") << one << "B" << false << O::notFound;
    // The entry is found and has a project P, but the expected result carries no names, because
    // nothing was changed.
    QTest::newRow("write fails") << one << "A" << true << O::writeFailed;
    QTest::newRow("not JSON") << QByteArray("[{") << "A" << false << O::unreadable;
    QTest::newRow("not a list of objects") << QByteArray("[{\"id\": \"A\"}, 7]") << "A" << false << O::unreadable;
    // A numeric id counts as absent and so matches a record without an id. The failing write
    // proves the match: without one the outcome would be notFound.
    QTest::newRow("absent id matches absent") << ledgerBytes({QJsonObject{{"id", 3}}}) << "" << true << O::writeFailed;
}

void TestInvoicesStore::markWithoutMatchOrWrite()
{
    QFETCH(QByteArray, ledger);
    QFETCH(QString, id);
    QFETCH(bool, failWrite);
    QFETCH(InvoicesStore::Mark::Outcome, outcome);
    TestEnvironment env;
    env.writeDataFile(kLedger, ledger);
    InvoiceRecord r;
    // An empty id in the table means that the record's id stays unset, which is not the same as an
    // empty text.
    if (!id.isEmpty())
        r.id = id;
    // An optional lets the fault be created on demand and still last to the end of the test, so
    // that it covers both mark calls.
    std::optional<WriteFault> fault;
    if (failWrite)
        fault.emplace();
    const InvoicesStore::Mark nothing{outcome, {}, {}};
    QCOMPARE(InvoicesStore::markPaid(r), nothing);
    QCOMPARE(InvoicesStore::markUnpaid(r), nothing);
    // Holds for each row: neither a missing match, an unreadable ledger nor a failed write may
    // alter the file.
    QCOMPARE(env.readDataFile(kLedger), ledger);
}

void TestInvoicesStore::updateClientName()
{
    TestEnvironment env;
    const QByteArray original = ledgerBytes({QJsonObject{{"client_name", "Acme"}, {"id", "1"}},
                                             QJsonObject{{"client_name", "acme"}},
                                             QJsonObject{{"client_name", "Acme"}, {"total", 5}}});
    env.writeDataFile(kLedger, original);
    // Zero is a success that found nothing to rename; a failure gives an empty optional, as below.
    QCOMPARE(InvoicesStore::updateClientName("Nobody", "X"), std::optional<int>(0));
    QCOMPARE(env.readDataFile(kLedger), original); // bytes untouched

    {
        WriteFault fault;
        QVERIFY(!InvoicesStore::updateClientName("Acme", "Beta"));
    }
    // Entries 0 and 2 are renamed; "acme" differs in case and stays. That both are still found
    // shows that the failed attempt before changed nothing.
    QCOMPARE(InvoicesStore::updateClientName("Acme", "Beta"), std::optional<int>(2));
    const QJsonArray ledger = readLedger(env);
    QCOMPARE(ledger.at(0).toObject().value("client_name").toString(), QStringLiteral("Beta"));
    QCOMPARE(ledger.at(1).toObject().value("client_name").toString(), QStringLiteral("acme"));
    QCOMPARE(ledger.at(2).toObject().value("total").toInt(), 5);
}

void TestInvoicesStore::paymentTerms_data()
{
    QTest::addColumn<QString>("terms");
    QTest::addColumn<qint64>("days");
    QTest::newRow("net 30") << "Net 30" << qint64(30);
    // The first number in the text wins, so the result is 2, not 30.
    QTest::newRow("2/10 net 30") << "2/10 Net 30" << qint64(2);
    // Without digits the term is 15 days, the same as for an empty text.
    QTest::newRow("due on receipt") << "Due on receipt" << qint64(15);
    QTest::newRow("empty") << "" << qint64(15);
    // A run of digits too large for 64 bits is passed over and the search goes on, here to 45.
    QTest::newRow("too long, then 45") << "Net 99999999999999999999 or 45" << qint64(45);
    // Only the digits 0 to 9 count; these characters are digits in Unicode, but the text is
    // treated as having no number.
    QTest::newRow("arabic-indic digits") << QStringLiteral("Net \u0663\u0660") << qint64(15);
    // Zero is a real term and must not turn into the default 15.
    QTest::newRow("zero") << "Net 0" << qint64(0);
}

void TestInvoicesStore::paymentTerms()
{
    QFETCH(QString, terms);
    QTEST(InvoicesStore::paymentTermDays(terms), "days");
}

void TestInvoicesStore::overdueDays_data()
{
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("days");
    // March 5 plus 30 days is April 4. The whole of that day still belongs to the term, so even
    // its last second gives 0.
    QTest::newRow("last second of due day") << "March 5, 2025" << "Net 30" << "unpaid" << local(2025, 4, 4, 23, 59, 59) << qint64(0);
    // Midnight already counts as one day overdue; no full 24 hours have to pass.
    QTest::newRow("first moment after") << "March 5, 2025" << "Net 30" << "unpaid" << local(2025, 4, 5) << qint64(1);
    QTest::newRow("day text") << "2025-03-05" << "Net 30" << "" << local(2025, 4, 14, 12) << qint64(10);
    QTest::newRow("short month") << "Mar 5, 2025" << "Net 30" << "" << local(2025, 4, 6, 12) << qint64(2);
    // A missing due text means 15 days, so the invoice is due on March 20 and one day late on
    // March 21.
    QTest::newRow("no due means 15") << "March 5, 2025" << QString() << "" << local(2025, 3, 21) << qint64(1);
    // Only the exact "paid" stops the count. "Paid" is still overdue, from April 4 to May 5, which
    // is 31 days.
    QTest::newRow("Paid in other case") << "March 5, 2025" << "Net 30" << "Paid" << local(2025, 5, 5) << qint64(31);
    QTest::newRow("paid") << "March 5, 2025" << "Net 30" << "paid" << local(2025, 5, 5) << qint64(0);
    // An issue date that cannot be read gives 0, so such an invoice never shows as overdue; an
    // empty one is treated the same way.
    QTest::newRow("dotted date") << "05.03.2025" << "Net 30" << "" << local(2026, 1, 1) << qint64(0);
    QTest::newRow("empty issue date") << "" << "Net 30" << "" << local(2026, 1, 1) << qint64(0);
    // The number fits 64 bits but not 32, and it puts the due date millions of years ahead, so
    // nothing is overdue.
    QTest::newRow("huge terms") << "March 5, 2025" << "Net 9000000000" << "" << local(2026, 1, 1) << qint64(0);
    // Due March 2, so March 10 is 8 calendar days later. Where clocks go forward on March 9, only
    // 7 days and 23.5 hours have passed since the start of March 2, and dividing elapsed time by
    // 24 hours would give 7.
    QTest::newRow("across spring forward") << "March 1, 2025" << "Net 1" << "" << local(2025, 3, 10, 0, 30) << qint64(8);
}

void TestInvoicesStore::overdueDays()
{
    QFETCH(QString, issue);
    QFETCH(QString, due);
    QFETCH(QString, status);
    QFETCH(QDateTime, now);
    // The clock has to be set before overdueDays is called, since the record holds no present date
    // of its own.
    FakeClock clock(now);
    InvoiceRecord r;
    r.issue_date = issue;
    // A null text leaves due unset, so this row tests the default for an absent member and not the
    // parsing of an empty one.
    if (!due.isNull())
        r.due = due;
    if (!status.isEmpty())
        r.status = status;
    QTEST(InvoicesStore::overdueDays(r), "days");
}

void TestInvoicesStore::overdueCount()
{
    TestEnvironment env;
    FakeClock clock(local(2025, 6, 1));
    // None of these has a due text, so 15 days apply. The first and last were due on March 20 and
    // count, a missing status being no payment. The second is paid, and the third is not due until
    // June 14.
    env.writeDataFile(kLedger, ledgerBytes({
        QJsonObject{{"issue_date", "March 5, 2025"}, {"status", "unpaid"}},
        QJsonObject{{"issue_date", "March 5, 2025"}, {"status", "paid"}},
        QJsonObject{{"issue_date", "May 30, 2025"}},
        QJsonObject{{"issue_date", "March 5, 2025"}},
    }));
    QCOMPARE(InvoicesStore::overdueCount(), 2);
    env.writeDataFile(kLedger, ledgerBytes({QJsonObject{{"issue_date", "March 5, 2025"}},
                                            QJsonObject{{"total", "12"}}}));
    QCOMPARE(InvoicesStore::overdueCount(), 0); // one bad entry: the ledger reads as empty
}

void TestInvoicesStore::nextInvoiceNumber_data()
{
    QTest::addColumn<QByteArray>("prefs"); // empty: no file
    QTest::addColumn<QString>("number");
    QTest::addColumn<qint64>("stored");
    // The counter holds the last number handed out, so a missing file counts as 0 and the first
    // number is 1.
    QTest::newRow("no file") << QByteArray() << "INV-2025-0001" << qint64(1);
    // Four digits are a minimum width and not a limit: after 9999 the number simply grows longer.
    QTest::newRow("9999") << QByteArray(R"({"invoice_count":9999})") << "INV-2025-10000" << qint64(10000);
    // A counter that is text or has a fraction is treated as missing and starts again at 1,
    // whereas 6.0 is a whole number and goes on to 7.
    QTest::newRow("text counter") << QByteArray(R"({"invoice_count":"7"})") << "INV-2025-0001" << qint64(1);
    QTest::newRow("fraction") << QByteArray(R"({"invoice_count":6.5})") << "INV-2025-0001" << qint64(1);
    QTest::newRow("whole float") << QByteArray(R"({"invoice_count":6.0,"your_name":"Ana"})") << "INV-2025-0007" << qint64(7);
}

void TestInvoicesStore::nextInvoiceNumber()
{
    QFETCH(QByteArray, prefs);
    TestEnvironment env;
    FakeClock clock(local(2025, 7, 1));
    if (!prefs.isEmpty())
        env.writeDataFile(kPrefs, prefs);
    // A refusal becomes an empty text, which equals no expected number and so fails the row.
    QTEST(InvoicesStore::nextInvoiceNumber().value_or(QString()), "number");
    const QJsonObject o = QJsonDocument::fromJson(env.readDataFile(kPrefs)).object();
    QTEST(o.value("invoice_count").toInteger(), "stored");
    if (prefs.isEmpty())
        QCOMPARE(o.keys(), QStringList{"invoice_count"});
    if (prefs.contains("your_name"))
        QCOMPARE(o.value("your_name").toString(), QStringLiteral("Ana"));
    // A year passed in replaces the clock's year. Only the first nine characters are compared
    // because the running number differs from row to row.
    QCOMPARE(InvoicesStore::nextInvoiceNumber(1999).value_or(QString()).left(9), QStringLiteral("INV-1999-"));
}

void TestInvoicesStore::nextInvoiceNumberSkipsTheLedger_data()
{
    QTest::addColumn<qint64>("counter");
    QTest::addColumn<QByteArray>("ledger");
    QTest::addColumn<QString>("number");
    const auto ids = [](const QStringList &list) {
        QJsonArray ledger;
        for (const QString &id : list)
            ledger.append(QJsonObject{{"id", id}, {"status", "unpaid"}});
        return QJsonDocument(ledger).toJson();
    };
    // The counter proposes 2, but 2 and 3 are taken in the ledger, so 4 is handed out.
    QTest::newRow("counter behind the ledger") << qint64(1) << ids({"INV-2025-0001", "INV-2025-0002", "INV-2025-0003"})
                                               << "INV-2025-0004";
    // The search moves up from the counter and stops at the first free number: 2 is taken and 3 is
    // free, though 4 is in use.
    QTest::newRow("a gap is used") << qint64(1) << ids({"INV-2025-0002", "INV-2025-0004"}) << "INV-2025-0003";
    // The search never goes back below the counter, even though lower numbers are free in the
    // ledger.
    QTest::newRow("counter ahead") << qint64(7) << ids({"INV-2025-0002"}) << "INV-2025-0008";
    QTest::newRow("five digits") << qint64(9999) << ids({"INV-2025-10000"}) << "INV-2025-10001";
    // An id blocks a number only if it is exactly the same text. Another prefix, year or case,
    // missing padding or a leading space does not count.
    QTest::newRow("other prefixes, years and spellings")
        << qint64(1) << ids({"ACME-0002", "INV-2024-0002", "inv-2025-0002", "INV-2025-2", " INV-2025-0002"})
        << "INV-2025-0002";
    QTest::newRow("entries without a text id") << qint64(1) << QByteArray(R"([{"id": 2}, {}, {"id": null}])")
                                               << "INV-2025-0002";
    // An unreadable ledger blocks no number and does not stop the numbering, unlike append, which
    // refuses such a file.
    QTest::newRow("ledger not JSON") << qint64(1) << QByteArray(R"([{"id": "INV-2025-0002")") << "INV-2025-0002";
    QTest::newRow("ledger not an array") << qint64(1) << QByteArray(R"({"id": "INV-2025-0002"})") << "INV-2025-0002";
}

void TestInvoicesStore::nextInvoiceNumberSkipsTheLedger()
{
    QFETCH(qint64, counter);
    QFETCH(QByteArray, ledger);
    QFETCH(QString, number);
    TestEnvironment env;
    FakeClock clock(local(2025, 7, 1));
    env.writeDataFile(kPrefs, QJsonDocument(QJsonObject{{"invoice_count", counter}}).toJson());
    env.writeDataFile(kLedger, ledger);
    QCOMPARE(InvoicesStore::nextInvoiceNumber().value_or(QString()), number);
    // The counter holds the number handed out, so the next one follows it.
    QCOMPARE(QJsonDocument::fromJson(env.readDataFile(kPrefs)).object().value("invoice_count").toInteger(),
             number.section(QLatin1Char('-'), 2).toLongLong());
    // Numbering must leave the ledger as it was, broken or not.
    QCOMPARE(env.readDataFile(kLedger), ledger);
}

void TestInvoicesStore::nextInvoiceNumberRefuses()
{
    TestEnvironment env;
    // Prefs that cannot be parsed are refused, not restarted at 1: writing a fresh counter would
    // lose whatever else the file holds.
    const QByteArray broken = R"({"invoice_count": 12,)";
    env.writeDataFile(kPrefs, broken);
    QVERIFY(!InvoicesStore::nextInvoiceNumber(2025));
    QCOMPARE(env.readDataFile(kPrefs), broken);

    env.writeDataFile(kPrefs, R"({"invoice_count": 12})");
    {
        WriteFault fault;
        QVERIFY(!InvoicesStore::nextInvoiceNumber(2025));
    }
    // The number after 12 is still 13, so the call whose write failed did not use one up.
    QCOMPARE(InvoicesStore::nextInvoiceNumber(2025), std::optional<QString>("INV-2025-0013"));
}

void TestInvoicesStore::resolvePDF()
{
    TestEnvironment env;
    const QString user = env.root() + "/user.pdf";
    const QString archived = env.root() + "/archived.pdf";
    InvoiceRecord r;
    r.pdf_path = QString();
    r.archive_pdf_path = archived;
    // The empty path counts as no path, and the archived file does not exist yet, so there is
    // nothing to return.
    QVERIFY(!InvoicesStore::resolvePDF(r));
    // Opening for writing creates an empty file, which is enough, as resolvePDF does not look at
    // the content here.
    QFile(archived).open(QIODevice::WriteOnly);
    QCOMPARE(InvoicesStore::resolvePDF(r), std::optional<QString>(archived));
    r.pdf_path = user;
    QCOMPARE(InvoicesStore::resolvePDF(r), std::optional<QString>(archived)); // user's copy gone
    QFile(user).open(QIODevice::WriteOnly);
    // With both files present the user's copy comes before the archived one.
    QCOMPARE(InvoicesStore::resolvePDF(r), std::optional<QString>(user));
}

// The path is handed to the desktop to open: only a regular file named like a PDF.
void TestInvoicesStore::resolvePDFOnlyPdfFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // file, folder, link to a script
    QTest::addColumn<bool>("resolved");
    // The suffix is compared without regard to case.
    QTest::newRow("upper-case suffix") << "A.PDF" << "file" << true;
    QTest::newRow("script") << "a.sh" << "file" << false;
    QTest::newRow("desktop entry") << "x.desktop" << "file" << false;
    QTest::newRow("no suffix") << "invoice" << "file" << false;
    QTest::newRow("folder named pdf") << "dir.pdf" << "folder" << false;
    // The name of the link is not enough: what it points to is no PDF by name, so the path is
    // refused.
    QTest::newRow("link named pdf to a script") << "link.pdf" << "link" << false;
}

void TestInvoicesStore::resolvePDFOnlyPdfFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, resolved);
    TestEnvironment env;
    const QString path = env.root() + "/" + name;
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "link") {
        // The script has to exist, or the link would be dangling and the row would be refused for
        // that reason instead.
        QFile script(env.root() + "/run.sh");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.close();
        QVERIFY(QFile::link(script.fileName(), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    InvoiceRecord r;
    r.pdf_path = path;
    QCOMPARE(InvoicesStore::resolvePDF(r).has_value(), resolved);
}

void TestInvoicesStore::archivePDFCopy()
{
    TestEnvironment env;
    const QString source = env.root() + "/render.pdf";
    // Truncate makes each call replace the old content, and the file is closed on return, so the
    // bytes are on disk before the copy starts.
    auto writeSource = [&](const QByteArray &bytes) {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    writeSource("%PDF-first");
    const auto copy = InvoicesStore::archivePDFCopy(source, "INV/2025/0001", "2025-03-05 14:07:09");
    // Slashes and the space become underscores and colons become dashes, so "INV/2025/0001" and
    // "14:07:09" turn into INV_2025_0001 and 14-07-09.
    const QString expected = env.dataFile("invoice_archive/INV_2025_0001_2025-03-05_14-07-09.pdf");
    QCOMPARE(copy, std::optional<QString>(expected));
    QCOMPARE(env.readDataFile("invoice_archive/INV_2025_0001_2025-03-05_14-07-09.pdf"), QByteArray("%PDF-first"));
    QCOMPARE(InvoicesStore::archiveFileName("INV-2025-0001", "2025-03-05T14:07:09"),
             QStringLiteral("INV-2025-0001_2025-03-05T14-07-09.pdf"));

    writeSource("%PDF-second");
    {
        WriteFault fault;
        QVERIFY(!InvoicesStore::archivePDFCopy(source, "INV/2025/0001", "2025-03-05 14:07:09"));
    }
    // A failed copy must leave the earlier archive file whole, neither cut short nor removed.
    QCOMPARE(env.readDataFile("invoice_archive/INV_2025_0001_2025-03-05_14-07-09.pdf"), QByteArray("%PDF-first"));
    QVERIFY(InvoicesStore::archivePDFCopy(source, "INV/2025/0001", "2025-03-05 14:07:09"));
    // The same id and time give the same name, so archiving again replaces the content and adds no
    // second file.
    QCOMPARE(env.readDataFile("invoice_archive/INV_2025_0001_2025-03-05_14-07-09.pdf"), QByteArray("%PDF-second"));
    QVERIFY(!InvoicesStore::archivePDFCopy(env.root() + "/missing.pdf", "X", "T"));

    // Hostile texts stay one flat file inside the archive folder.
    const auto flat = InvoicesStore::archivePDFCopy(source, "../../escape", "../x");
    QVERIFY(flat);
    QCOMPARE(QFileInfo(*flat).absolutePath(), env.dataFile("invoice_archive"));
    // The two are the invoice written twice under one name and the flat file just made. Hidden
    // files are counted so that a leftover starting with a dot would show.
    QCOMPARE(QDir(env.dataFile("invoice_archive")).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A NUL or a long id still gives a name that can be written; the time is kept.
    const auto longId = InvoicesStore::archivePDFCopy(source, QChar(0) + QString(300, u'7'), "2025-03-05T14:07:09");
    QVERIFY(longId);
    QCOMPARE(QFileInfo(*longId).absolutePath(), env.dataFile("invoice_archive"));
    // The NUL becomes an underscore and the id is cut to 231 characters. With the 24 of
    // "_2025-03-05T14-07-09.pdf" that makes 255, the usual limit for a file name. Shortening the
    // id and not the end keeps the time and the suffix.
    QCOMPARE(QFileInfo(*longId).fileName(), "_" + QString(230, u'7') + "_2025-03-05T14-07-09.pdf");
}

void TestInvoicesStore::archiveFileName_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("generatedAt");
    QTest::addColumn<QString>("name");
    const QString at = QStringLiteral("2025-03-05T14:07:09");
    QTest::newRow("plain") << "INV-2025-0001" << at << "INV-2025-0001_2025-03-05T14-07-09.pdf";
    // A leading dot would hide the file on Unix, and command-line tools may take a leading dash
    // for an option, so both become an underscore.
    QTest::newRow("leading dot") << ".INV-1" << at << "_INV-1_2025-03-05T14-07-09.pdf";
    QTest::newRow("leading dash") << "-INV-1" << at << "_INV-1_2025-03-05T14-07-09.pdf";
    // With no id the name begins with the separator, so the dash of the time is not in front and
    // stays as it is.
    QTest::newRow("no id, a time with a leading dash") << "" << "-1" << "_-1.pdf";
    // Characters that control text direction can make a name display in another order than it is
    // stored. They are dropped without an underscore in their place.
    QTest::newRow("bidi controls") << QStringLiteral("\u202EINV\u2066-1\u2069\u202C") << at
                                   << "INV-1_2025-03-05T14-07-09.pdf";
    // The order matters: the override is dropped first, and then the dot that has moved to the
    // front is replaced. The other way round, the name would start with a dot.
    QTest::newRow("a dot behind an override") << QStringLiteral("\u202D..") << at << "_._2025-03-05T14-07-09.pdf";
    QTest::newRow("bidi controls in the time") << "INV-1" << QStringLiteral("2025\u202E-03") << "INV-1_2025-03.pdf";
}

void TestInvoicesStore::archiveFileName()
{
    QFETCH(QString, id);
    QFETCH(QString, generatedAt);
    QFETCH(QString, name);
    QCOMPARE(InvoicesStore::archiveFileName(id, generatedAt), name);
}

QTEST_GUILESS_MAIN(TestInvoicesStore)
#include "tst_invoices_store.moc"
