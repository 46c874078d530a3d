/*
 * Checks a list of invoices read from invoices.json, less those whose keys stand in
 * v2_hidden_invoices.json. All tests but the last write these files into a TestEnvironment and
 * call refresh(), which reads them, sorts the records, repairs the selection and signals real
 * changes. Records are named by a key of id, "|" and generation stamp, so two entries can share
 * one. Tests of overdue days set a FakeClock before refreshing, because the result depends on the
 * day as well as the files.
 */
#include "models/InvoicesData.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// An empty stamp or status leaves the key out of the JSON instead of writing empty text. The
// default dates make the invoice due on March 16: March 1 plus 15 days.
QJsonObject entry(const QString &id, const QString &generatedAt, const QString &status = QString(),
                  const QString &issueDate = QStringLiteral("March 1, 2025"))
{
    QJsonObject o{{"id", id}, {"issue_date", issueDate}, {"due", "Net 15"}, {"total", 100}};
    if (!generatedAt.isEmpty())
        o.insert("generated_at", generatedAt);
    if (!status.isEmpty())
        o.insert("status", status);
    return o;
}

// Replaces the whole ledger, so a test that changes one entry has to pass all the others again.
void writeLedger(const TestEnvironment &env, const QJsonArray &entries)
{
    QVERIFY(env.writeDataFile("invoices.json", QJsonDocument(entries).toJson()));
}

// Keeps the order of the records and prints "-" for an absent field. The issue date is included
// because it takes part in the sorting.
QStringList ids(const QList<InvoiceRecord> &records)
{
    QStringList out;
    for (const InvoiceRecord &r : records)
        out << r.id.value_or("-") + "/" + r.issue_date.value_or("-");
    return out;
}

// A QDateTime built this way is in local time, so day boundaries in these tests are local
// midnights.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

class TestInvoicesData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void displayOrder();
    void hiddenList_data();
    void hiddenList();
    void malformedLedgerListsNothing_data();
    void malformedLedgerListsNothing();
    void exactPaidTest();
    void overdueBoundary_data();
    void overdueBoundary();
    void filterAndSelectionRepair();
    void signalsOnlyOnRealChange();
    void dayTurnMovesOverdueDays();
    void selectedRowLooksForThePdfNow();
    void filterRawValues();
};

void TestInvoicesData::displayOrder()
{
    TestEnvironment env;
    // Newest stamp first. B, A and twin1 share a stamp, so the later issue date puts B ahead; A
    // and twin1 tie on that too and keep their ledger order. Entries without a stamp come last,
    // also in ledger order.
    writeLedger(env, {entry("none", ""), entry("A", "2025-04-09T10:00:00", "", "April 9, 2025"),
                      entry("B", "2025-04-09T10:00:00", "", "May 2, 2025"), entry("old", "2024-01-01T00:00:00"),
                      entry("twin1", "2025-04-09T10:00:00", "", "April 9, 2025"), entry("none2", "")});
    InvoicesData data;
    data.refresh();
    QCOMPARE(ids(data.all()), QStringList({"B/May 2, 2025", "A/April 9, 2025", "twin1/April 9, 2025",
                                           "old/March 1, 2025", "none/March 1, 2025", "none2/March 1, 2025"}));
    // Nothing was selected before, so refresh() picks the first row.
    QCOMPARE(data.selectedKey(), std::optional<QString>("B|2025-04-09T10:00:00"));
}

void TestInvoicesData::hiddenList_data()
{
    QTest::addColumn<QByteArray>("hidden");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QStringList>("unreadable");
    const QStringList hiddenFile{QStringLiteral("v2_hidden_invoices.json")};
    // The ledger has two entries with neither id nor stamp, whose key is a bare "|", and two with
    // the key "A|T". Hiding either key removes both of its entries and leaves 2 of 4.
    QTest::newRow("key of a record without id and stamp") << QByteArray(R"(["|"])") << 2 << QStringList();
    QTest::newRow("duplicate keys hide together") << QByteArray(R"(["A|T"])") << 2 << QStringList();
    QTest::newRow("an object hides nothing") << QByteArray(R"({"|": true})") << 4 << hiddenFile;
    // One wrong element voids the whole list: the valid "|" beside it hides nothing, and the file
    // is reported as unreadable.
    QTest::newRow("texts mixed with numbers hide nothing") << QByteArray(R"(["|", 3])") << 4 << hiddenFile;
    QTest::newRow("not JSON") << QByteArray(R"(["|")") << 4 << hiddenFile;
}

void TestInvoicesData::hiddenList()
{
    QFETCH(QByteArray, hidden);
    QFETCH(int, listed);
    QFETCH(QStringList, unreadable);
    TestEnvironment env;
    writeLedger(env, {QJsonObject{{"total", 5}}, QJsonObject{{"note", "x"}}, entry("A", "T"), entry("A", "T")});
    QVERIFY(env.writeDataFile("v2_hidden_invoices.json", hidden));
    InvoicesData data;
    QSignalSpy told(&data, &InvoicesData::unreadableChanged);
    data.refresh();
    QCOMPARE(data.all().size(), listed);
    // Every listed record is either paid or unpaid, so the two counts must add up to the list.
    QCOMPARE(data.unpaidCount() + data.paidCount(), listed);
    QCOMPARE(data.unreadableFiles(), unreadable);
    // The file is still unreadable in the same way, so the second refresh must not signal again.
    data.refresh();
    QCOMPARE(told.size(), unreadable.isEmpty() ? 0 : 1);
    // Mended: the notice goes at the next refresh.
    QVERIFY(env.writeDataFile("v2_hidden_invoices.json", "[]"));
    data.refresh();
    QCOMPARE(data.unreadableFiles(), QStringList());
    QCOMPARE(data.all().size(), 4);
}

void TestInvoicesData::malformedLedgerListsNothing_data()
{
    QTest::addColumn<QByteArray>("ledger");
    QTest::addColumn<QStringList>("unreadable");
    const QStringList both{QStringLiteral("invoices.json"), QStringLiteral("v2_hidden_invoices.json")};
    const QStringList ledger{QStringLiteral("invoices.json")};
    // The first entry is valid, but the text "120" as a total in the second voids the ledger as a
    // whole.
    const QJsonArray wrongType{entry("A", "T"), QJsonObject{{"id", "B"}, {"total", "120"}}};
    QTest::newRow("a total written as text") << QJsonDocument(wrongType).toJson() << ledger;
    QTest::newRow("not JSON") << QByteArray("[{") << ledger;
    QTest::newRow("an object") << QByteArray("{}") << ledger;
    QTest::newRow("with a broken hidden list") << QByteArray("[7]") << both;
}

void TestInvoicesData::malformedLedgerListsNothing()
{
    QFETCH(QByteArray, ledger);
    QFETCH(QStringList, unreadable);
    TestEnvironment env;
    QVERIFY(env.writeDataFile("invoices.json", ledger));
    // Two expected names mean that the hidden list must be broken as well.
    if (unreadable.size() > 1)
        QVERIFY(env.writeDataFile("v2_hidden_invoices.json", "[null]"));
    InvoicesData data;
    // Set before anything is read, so that the refresh has a selection to clear.
    data.setSelectedKey(QStringLiteral("A|T"));
    data.refresh();
    QVERIFY(data.all().isEmpty());
    QCOMPARE(data.unpaidCount() + data.paidCount() + data.overdueCount(), 0);
    QCOMPARE(data.selectedKey(), std::nullopt);
    QCOMPARE(data.selected(), std::nullopt);
    QCOMPARE(data.unreadableFiles(), unreadable);
}

void TestInvoicesData::exactPaidTest()
{
    TestEnvironment env;
    FakeClock clock(local(2025, 3, 5, 12));
    // Only the exact text "paid" counts. "Paid", " paid" and a missing status are unpaid, which
    // gives 1 and 3.
    writeLedger(env, {entry("P", "3", "paid"), entry("C", "2", "Paid"), entry("N", "1"), entry("S", "0", " paid")});
    InvoicesData data;
    data.refresh();
    QCOMPARE(data.paidCount(), 1);
    QCOMPARE(data.unpaidCount(), 3);
    data.setFilter(InvoicesData::Filter::paid);
    QCOMPARE(ids(data.visible()), QStringList({"P/March 1, 2025"}));
}

void TestInvoicesData::overdueBoundary_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("due");
    QTest::addColumn<int>("overdue");
    // March 1 plus 15 days is March 16, and that whole day is still in time. The invoice is
    // overdue from midnight on March 17.
    QTest::newRow("last minute of the due day") << local(2025, 3, 16, 23, 59) << "Net 15" << 0;
    QTest::newRow("midnight after") << local(2025, 3, 17) << "Net 15" << 1;
    // The number fits 64 bits but leads past the range of dates, so the invoice does not count as
    // overdue.
    QTest::newRow("terms too large for a date") << local(2025, 3, 17) << "Net 99999999999" << 0;
    // A number too long for 64 bits is handled differently from the row above: the invoice is
    // overdue on March 17.
    QTest::newRow("terms beyond 64 bits") << local(2025, 3, 17) << "Net 99999999999999999999999" << 1;
}

void TestInvoicesData::overdueBoundary()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, due);
    QFETCH(int, overdue);
    TestEnvironment env;
    FakeClock clock(now);
    // The insert below replaces the "Net 15" that entry() sets.
    QJsonObject e = entry("A", "T");
    e.insert("due", due);
    // B has the same issue date and terms as a default entry but is paid, so it must never add to
    // the overdue count.
    writeLedger(env, {e, entry("B", "S", "paid")});
    InvoicesData data;
    data.refresh();
    QCOMPARE(data.overdueCount(), overdue);
    QCOMPARE(data.count(InvoicesData::Filter::all), 2);
    data.setFilter(InvoicesData::Filter::overdue);
    QCOMPARE(data.visible().size(), overdue);
}

void TestInvoicesData::filterAndSelectionRepair()
{
    TestEnvironment env;
    writeLedger(env, {entry("U1", "2025-03-04"), entry("P1", "2025-03-03", "paid"), entry("P2", "2025-03-02", "paid")});
    InvoicesData data;
    data.refresh();
    QCOMPARE(data.selectedKey(), std::optional<QString>("U1|2025-03-04"));

    // Setting the filter alone keeps the selection, which still resolves.
    data.setFilter(InvoicesData::Filter::paid);
    QCOMPARE(data.selectedKey(), std::optional<QString>("U1|2025-03-04"));
    QCOMPARE(data.selected()->id, std::optional<QString>("U1"));
    // The refresh does the repair: U1 is not among the paid, so the selection moves to the first
    // visible record, P1.
    data.refresh();
    QCOMPARE(data.selectedKey(), std::optional<QString>("P1|2025-03-03"));

    // A visible selection survives a newer record above it.
    data.setSelectedKey(QStringLiteral("P2|2025-03-02"));
    writeLedger(env, {entry("U1", "2025-03-04"), entry("P1", "2025-03-03", "paid"), entry("P2", "2025-03-02", "paid"),
                      entry("P0", "2025-03-09", "paid")});
    data.refresh();
    QCOMPARE(data.visible().first().id, std::optional<QString>("P0"));
    QCOMPARE(data.selectedKey(), std::optional<QString>("P2|2025-03-02"));

    // The paid filter still applies, so no row is visible and the selection becomes empty,
    // although the ledger holds one record.
    writeLedger(env, {entry("U1", "2025-03-04")});
    data.refresh();
    QCOMPARE(data.selectedKey(), std::nullopt);
    QCOMPARE(data.count(InvoicesData::Filter::all), 1);
}

void TestInvoicesData::signalsOnlyOnRealChange()
{
    TestEnvironment env;
    writeLedger(env, {entry("A", "2"), entry("B", "1")});
    InvoicesData data;
    // The spies are attached before the first refresh so that they count its signals too.
    QSignalSpy all(&data, &InvoicesData::allChanged);
    QSignalSpy filter(&data, &InvoicesData::filterChanged);
    QSignalSpy selection(&data, &InvoicesData::selectionChanged);
    data.refresh();
    QCOMPARE(all.size(), 1);
    QCOMPARE(selection.size(), 1);

    data.refresh(); // the echo of an own write: same files
    // Filter and selection are set to the values they already have, which must stay silent.
    data.setFilter(InvoicesData::Filter::all);
    data.setSelectedKey(QStringLiteral("A|2"));
    QCOMPARE(all.size(), 1);
    QCOMPARE(filter.size(), 0);
    QCOMPARE(selection.size(), 1);

    // A becomes paid, so the records differ, but its key is still "A|2" and the selection does not
    // change.
    writeLedger(env, {entry("A", "2", "paid"), entry("B", "1")});
    data.refresh();
    QCOMPARE(all.size(), 2);
    QCOMPARE(selection.size(), 1);
    data.setFilter(InvoicesData::Filter::unpaid);
    QCOMPARE(filter.size(), 1);
}

// Issued March 1 on Net 15: due at the start of March 16, one day over at the start
// of March 17. The records stay the same; only the calendar moves.
void TestInvoicesData::dayTurnMovesOverdueDays()
{
    TestEnvironment env;
    // A tenth of a second before midnight on the due day, so nothing is overdue yet.
    FakeClock clock(QDateTime(QDate(2025, 3, 16), QTime(23, 59, 59, 900)));
    writeLedger(env, {entry("A", "T")});
    InvoicesData data;
    QSignalSpy all(&data, &InvoicesData::allChanged);
    data.refresh();
    QCOMPARE(all.size(), 1);
    QCOMPARE(data.visibleRows().first().overdueDays, 0);

    clock.set(local(2025, 3, 17)); // the screen stays on display: the model's own watch notices
    // Runs the event loop for up to five seconds. No refresh() is called here, so the signal has
    // to come from the model itself.
    QVERIFY(all.wait(5000));
    QCOMPARE(data.visibleRows().first().overdueDays, 1);
    data.refresh(); // the same day: nothing to announce
    // One signal from the first refresh and one from the day turn.
    QCOMPARE(all.size(), 2);

    // No event loop runs between setting the clock and refreshing, so it is refresh() that finds
    // the new day.
    clock.set(local(2025, 3, 18, 9)); // the next refresh, before the watch wakes
    data.refresh();
    QCOMPARE(all.size(), 3);
    QCOMPARE(data.visibleRows().first().overdueDays, 2);
    QCOMPARE(data.visibleRows().first().pdf, std::nullopt); // listed rows never ask the disk
}

void TestInvoicesData::selectedRowLooksForThePdfNow()
{
    TestEnvironment env;
    const QString pdf = env.root() + QStringLiteral("/A.pdf");
    // An empty file is enough, since only its existence matters here.
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QJsonObject e = entry("A", "T");
    e.insert("pdf_path", pdf);
    writeLedger(env, {e});
    InvoicesData data;
    data.refresh();
    QCOMPARE(data.selectedRow()->pdf, std::optional<QString>(pdf));
    QVERIFY(QFile::remove(pdf)); // gone from outside, with no change batch to tell
    // No refresh() came between, so the disk is asked on each call to selectedRow() and not once
    // when the ledger is read.
    QCOMPARE(data.selectedRow()->pdf, std::nullopt);
    data.setSelectedKey(std::nullopt);
    QCOMPARE(data.selectedRow(), std::nullopt);
}

void TestInvoicesData::filterRawValues()
{
    QStringList labels;
    // Each filter's text must lead back to the same filter, and filters() must list them in the
    // order compared below.
    for (InvoicesData::Filter f : InvoicesData::filters()) {
        labels << InvoicesData::rawValue(f);
        QCOMPARE(InvoicesData::fromRawValue(labels.last()), std::optional(f));
    }
    QCOMPARE(labels, QStringList({"All", "Unpaid", "Overdue", "Paid"}));
    // The match is exact in case: "paid" is the enumerator's name, while its text is "Paid".
    QCOMPARE(InvoicesData::fromRawValue("paid"), std::nullopt);
}

// The QCoreApplication made here provides the event loop that the day turn test waits in.
QTEST_GUILESS_MAIN(TestInvoicesData)
#include "tst_invoices_data.moc"
