#include "data/AppDataPaths.h"
#include "data/InvoiceRecord.h"
#include "engine/FileStamp.h"
#include "engine/KeptLedger.h"
#include "platform/AtomicFile.h"
#include "support/TestEnvironment.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The ledger every reader shares: a value held by address, which the sidebar's count
// and the Dashboard's figures take as "nothing changed". It must change exactly when
// the ledger's records do, and follow the data folder a new home points at.
class TestKeptLedger : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { FileStamp::setRacyNsForTesting(0); }
    void cleanup() { FileStamp::setRacyNsForTesting(FileStamp::kRacyNs); }

    void aValueChangesOnlyWithTheRecords();
    void anUnreadableLedgerReadsAsNoInvoices();
    void aNewDataFolderIsReadAfresh();
};

namespace {

QByteArray ledgerOf(const QString &id)
{
    return u"[{\"id\": \"%1\", \"client_name\": \"Acme\", \"total\": 120, \"status\": \"unpaid\"}]"_s.arg(id).toUtf8();
}

// Under a new inode each time, as the stores write.
bool writeLedger(const QByteArray &bytes)
{
    return AppDataPaths::ensureSupportDir() && AtomicFile::write(AppDataPaths::filePath(kInvoicesFileName), bytes);
}

} // namespace

void TestKeptLedger::aValueChangesOnlyWithTheRecords()
{
    TestEnvironment env;
    const auto none = KeptLedger::read();
    QVERIFY(none->usable);
    QVERIFY(none->records.isEmpty());

    QVERIFY(writeLedger(ledgerOf(u"INV-1"_s)));
    const auto first = KeptLedger::read();
    QVERIFY(first != none);
    QCOMPARE(first->records.size(), 1);
    QCOMPARE(first->records.constFirst().id, u"INV-1"_s);
    QCOMPARE(KeptLedger::read(), first);

    // The same records under a new file: the readers' value stays.
    QVERIFY(writeLedger(ledgerOf(u"INV-1"_s)));
    QCOMPARE(KeptLedger::read(), first);

    QVERIFY(writeLedger(ledgerOf(u"INV-2"_s)));
    const auto second = KeptLedger::read();
    QVERIFY(second != first);
    QCOMPARE(KeptLedger::records().constFirst().id, u"INV-2"_s);
    // A value handed out never changes under its holder.
    QCOMPARE(first->records.constFirst().id, u"INV-1"_s);
}

void TestKeptLedger::anUnreadableLedgerReadsAsNoInvoices()
{
    TestEnvironment env;
    QVERIFY(writeLedger(ledgerOf(u"INV-1"_s)));
    QCOMPARE(KeptLedger::records().size(), 1);
    QVERIFY(writeLedger("[{\"id\": "));
    QVERIFY(!KeptLedger::read()->usable);
    QVERIFY(KeptLedger::records().isEmpty());
}

void TestKeptLedger::aNewDataFolderIsReadAfresh()
{
    {
        TestEnvironment env;
        QVERIFY(writeLedger(ledgerOf(u"INV-1"_s)));
        QCOMPARE(KeptLedger::records().size(), 1);
    }
    TestEnvironment other;
    QVERIFY(writeLedger(ledgerOf(u"INV-9"_s)));
    QCOMPARE(KeptLedger::records().constFirst().id, u"INV-9"_s);
}

QTEST_GUILESS_MAIN(TestKeptLedger)
#include "tst_kept_ledger.moc"
