#include "models/InvoiceActions.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QJsonObject entry(const QString &id, const QString &status, const QStringList &projects)
{
    QJsonArray lines;
    for (const QString &name : projects)
        lines.append(QJsonObject{{"name", name}});
    return QJsonObject{{"id", id}, {"generated_at", "2025-03-01T10:00:00"}, {"status", status}, {"projects", lines}};
}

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
};

void TestInvoiceActions::unpaidKeepsWhatAnotherPaidInvoiceBills_data()
{
    QTest::addColumn<QJsonArray>("ledger");
    QTest::addColumn<QStringList>("stillBilled");
    // "projects.json" files A and B under P, B and C under Q; D belongs to no invoice.
    QTest::newRow("no other paid invoice")
        << QJsonArray{entry("X", "paid", {"P"}), entry("Y", "unpaid", {"Q"})} << QStringList{"C", "D", "Q"};
    QTest::newRow("a shared session stays billed")
        << QJsonArray{entry("X", "paid", {"P"}), entry("Y", "paid", {"Q"})} << QStringList{"B", "C", "D", "Q"};
    QTest::newRow("the same project on another paid invoice")
        << QJsonArray{entry("X", "paid", {"P"}), entry("Y", "paid", {"P"})} << QStringList{"A", "B", "C", "D", "P", "Q"};
    QTest::newRow("only an exact paid counts")
        << QJsonArray{entry("X", "paid", {"P"}), entry("Y", "Paid", {"Q"})} << QStringList{"C", "D", "Q"};
    QTest::newRow("a paid twin with the same key")
        << QJsonArray{entry("X", "paid", {"P"}), entry("X", "paid", {"Q"})} << QStringList{"B", "C", "D", "Q"};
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

QTEST_GUILESS_MAIN(TestInvoiceActions)
#include "tst_invoice_actions.moc"
