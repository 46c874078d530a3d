/*
 * Checks how ledger JSON becomes InvoiceRecord values and how a record's key and paid state are
 * derived. Decoding is all or nothing: one member of the wrong type, or one element that is not an
 * object, fails the whole array, while unknown members are ignored. Absent and null members end up
 * as unset optionals, which the key and the paid rules have to cope with.
 */
#include "data/InvoiceRecord.h"
#include "support/TestEnvironment.h"

#include <QTest>

// Needed so that std::optional<QString> can be a data column, which lets paidRules tell an absent
// status from an empty one.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestInvoiceRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void fields();
    void compoundKey();
    void paidRules_data();
    void paidRules();
};

void TestInvoiceRecord::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count"); // -1: fails
    QTest::newRow("empty") << QByteArray("[]") << 0;
    QTest::newRow("object top") << QByteArray("{}") << -1;
    QTest::newRow("subtotal text") << QByteArray(R"([{"id":"A","subtotal":"120"}])") << -1;
    // Seconds must be whole, and a fault this deep, in a project line, still fails the complete
    // decode.
    QTest::newRow("fractional seconds") << QByteArray(R"([{"projects":[{"seconds":1.5}]}])") << -1;
    QTest::newRow("extra keys") << QByteArray(R"([{"id":"A","tax_amt":3,"notes":"x","future":[1]}])") << 1;
    QTest::newRow("element not object") << QByteArray(R"([1])") << -1;
}

void TestInvoiceRecord::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(int, count);
    const auto records = InvoiceLedger::decode(json);
    // The optional is tested first, since records->size() may be used only after a successful
    // decode.
    if (count < 0)
        QVERIFY(!records);
    else
        QCOMPARE(records->size(), count);
}

void TestInvoiceRecord::fields()
{
    const auto records = InvoiceLedger::decode(R"([{"id":"INV-2025-0001","status":"unpaid","paid_date":null,
        "total":100,"archive_pdf_path":null,"projects":[{"name":"Promo","seconds":3600,"rate":50,"hours_str":"1h 00m"}]}])");
    QVERIFY(records);
    const InvoiceRecord &r = records->first();
    QCOMPARE(*r.status, QStringLiteral("unpaid"));
    // A JSON null leaves the optional unset instead of failing as a wrong type.
    QVERIFY(!r.paid_date && !r.archive_pdf_path);
    QCOMPARE(*r.total, 100.0);
    QCOMPARE(*r.projects->first().seconds, 3600);
}

void TestInvoiceRecord::compoundKey()
{
    InvoiceRecord r;
    // Missing parts count as empty text but the separator stays, so a blank record has the key
    // "|".
    QCOMPARE(r.compoundKey(), QStringLiteral("|"));
    r.generated_at = QStringLiteral("2025-03-05T14:07:09");
    QCOMPARE(r.compoundKey(), QStringLiteral("|2025-03-05T14:07:09"));
    r.id = QStringLiteral("INV-1");
    QCOMPARE(r.compoundKey(), QStringLiteral("INV-1|2025-03-05T14:07:09"));

    TestEnvironment env;
    // The same bytes fail in decode; load turns that failure into an empty list, so its result
    // alone does not tell a broken ledger from an empty one.
    env.writeDataFile(QStringLiteral("invoices.json"), R"([{"id":"A","subtotal":"120"}])");
    QVERIFY(InvoiceLedger::load().isEmpty());
}

void TestInvoiceRecord::paidRules_data()
{
    QTest::addColumn<std::optional<QString>>("status");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("counts");
    QTest::newRow("paid") << std::optional<QString>(QStringLiteral("paid")) << true << true;
    // The two rules part here: being marked needs the exact text "paid", while counting as paid
    // ignores case. Neither trims, as the row with the trailing space shows.
    QTest::newRow("Paid") << std::optional<QString>(QStringLiteral("Paid")) << false << true;
    QTest::newRow("PAID") << std::optional<QString>(QStringLiteral("PAID")) << false << true;
    QTest::newRow("paid, space") << std::optional<QString>(QStringLiteral("paid ")) << false << false;
    QTest::newRow("unpaid") << std::optional<QString>(QStringLiteral("unpaid")) << false << false;
    QTest::newRow("empty") << std::optional<QString>(QString()) << false << false;
    QTest::newRow("absent") << std::optional<QString>() << false << false;
}

void TestInvoiceRecord::paidRules()
{
    QFETCH(std::optional<QString>, status);
    InvoiceRecord record;
    record.status = status;
    QTEST(record.isMarkedPaid(), "marked");
    QTEST(record.countsAsPaid(), "counts");
}

QTEST_GUILESS_MAIN(TestInvoiceRecord)
#include "tst_invoice_record.moc"
