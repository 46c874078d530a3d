#include "DataFolderGenerator.h"

#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/InvoiceRecord.h"
#include "data/InvoicesStore.h"
#include "data/PlannedProjectsStore.h"
#include "data/PrefsStore.h"
#include "data/ProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "data/SessionRecords.h"
#include "engine/TimeAggregator.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <QTest>

// The generated folder must read back through every store as a real user's would:
// a generator that drifts from the file formats would quietly give empty screens.
class TestDataFolderGenerator : public QObject
{
    Q_OBJECT

private slots:
    void everyStoreReadsTheFolder()
    {
        TestEnvironment env;
        const QDateTime now(QDate(2025, 6, 30), QTime(18, 0));
        Clock::setSourceForTesting([now] { return now.toMSecsSinceEpoch(); });
        QCOMPARE(DataFolderGenerator::write({.rows = 3000, .lastDay = now.date(), .seed = 7}), QString());

        const SessionsFile log = SessionsFile::load();
        QCOMPARE(log.sessions.size(), 3000);
        QCOMPARE(log.sessions.last().date, std::optional<QString>(u"2025-06-30"_qs));

        const QList<PlannedProject> planned = PlannedProjectsStore::loadAll();
        QCOMPARE(planned.size(), 50);
        for (ProjectStatus status : ProjectStatusInfo::allCases)
            QVERIFY(std::any_of(planned.begin(), planned.end(), [status](const auto &p) { return p.status == status; }));
        QVERIFY(!SessionAssignmentStore::loadAll().isEmpty());

        const QList<InvoiceRecord> invoices = InvoiceLedger::load();
        QVERIFY(invoices.size() >= 8);
        const auto paid = std::count_if(invoices.begin(), invoices.end(),
                                        [](const InvoiceRecord &i) { return i.status == u"paid"_qs; });
        QVERIFY(paid > 0 && paid < invoices.size());
        QVERIFY(InvoicesStore::overdueCount() > 0);
        QCOMPARE(PrefsStore::readAll().value(u"invoice_count"_qs).toInt(), invoices.size());
        QVERIFY(!PrefsStore::rates().isEmpty());

        QCOMPARE(ClientsStore::loadAll().size(), 10);
        QVERIFY(!ClientProfilesStore::loadAll().isEmpty());
        QVERIFY(!ProjectsStore::loadAll().isEmpty());

        const NoLiveSession idle;
        QVERIFY(TimeAggregator::summary(Period::week, now, idle).total > 0);
        Clock::setSourceForTesting({});
    }

    // A first look at the Invoices tab shows pages, not the missing-PDF text.
    void archivedInvoicesHaveTheirPages()
    {
        TestEnvironment env;
        QCOMPARE(DataFolderGenerator::write({.rows = 300, .lastDay = QDate(2025, 6, 30), .seed = 7, .renderPdfs = true}),
                 QString());
        const QList<InvoiceRecord> invoices = InvoiceLedger::load();
        QVERIFY(invoices.size() >= 8);
        qsizetype withPage = 0;
        for (const InvoiceRecord &invoice : invoices) {
            const bool archived = invoice.archive_pdf_path.has_value();
            QCOMPARE(InvoicesStore::resolvePDF(invoice).has_value(), archived);
            if (archived)
                withPage += QFileInfo(*invoice.archive_pdf_path).size() > 1000;
        }
        QVERIFY(withPage > invoices.size() / 2);
    }
};

QTEST_MAIN(TestDataFolderGenerator)
#include "tst_data_folder_generator.moc"
