/*
 * Checks generated bench data by reading it back through the application's own stores and engines.
 * DataFolderGenerator writes a complete folder into a TestEnvironment, after which the stores, the
 * finance figures and the invoice PDFs are checked. SessionLogGenerator is tested in memory, by
 * parsing the bytes it returns. The seed and last day are fixed wherever a folder is written, and
 * many checks are bounds, so that generated details may vary while the overall shape may not.
 */
#include "DataFolderGenerator.h"
#include "SessionLogGenerator.h"

#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/InvoiceRecord.h"
#include "data/InvoicesStore.h"
#include "data/PlannedProjectsStore.h"
#include "data/PrefsStore.h"
#include "data/ProjectsStore.h"
#include "data/SessionAssignmentStore.h"
#include "data/SessionRecords.h"
#include "engine/FinanceData.h"
#include "engine/TimeAggregator.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// The generated folder must read back through every store as a real user's would:
// a generator that drifts from the file formats would quietly give empty screens.
class TestDataFolderGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyStoreReadsTheFolder()
    {
        TestEnvironment env;
        const QDateTime now(QDate(2025, 6, 30), QTime(18, 0));
        // The clock is fixed to the evening of the last generated day, so checks that depend on
        // the present, such as overdue invoices, do not change with the day the test runs.
        Clock::setSourceForTesting([now] { return now.toMSecsSinceEpoch(); });
        QCOMPARE(DataFolderGenerator::write({.rows = 3000, .lastDay = now.date(), .seed = 7}), QString());

        const SessionsFile log = SessionsFile::load();
        QCOMPARE(log.sessions.size(), 3000);
        // Rows run up to the last day, and the final row must fall on it; otherwise the current
        // week could come out empty.
        QCOMPARE(log.sessions.last().date, std::optional<QString>(u"2025-06-30"_qs));

        const QList<PlannedProject> planned = PlannedProjectsStore::loadAll();
        QCOMPARE(planned.size(), 50);
        // Each status needs at least one planned project, so that no status is without an example.
        for (ProjectStatus status : ProjectStatusInfo::allCases)
            QVERIFY(std::any_of(planned.begin(), planned.end(), [status](const auto &p) { return p.status == status; }));
        QVERIFY(!SessionAssignmentStore::loadAll().isEmpty());

        const QList<InvoiceRecord> invoices = InvoiceLedger::load();
        QVERIFY(invoices.size() >= 8);
        const auto paid = std::count_if(invoices.begin(), invoices.end(),
                                        [](const InvoiceRecord &i) { return i.status == u"paid"_qs; });
        // Some invoices must be paid and some not, since a ledger of one kind would leave part of
        // the screens without data.
        QVERIFY(paid > 0 && paid < invoices.size());
        QVERIFY(InvoicesStore::overdueCount() > 0);
        // The count kept in the preferences has to agree with the ledger, which is stored
        // separately.
        QCOMPARE(PrefsStore::readAll().value(u"invoice_count"_qs).toInt(), invoices.size());
        QVERIFY(!PrefsStore::rates().isEmpty());

        QCOMPARE(ClientsStore::loadAll().size(), 10);
        QVERIFY(!ClientProfilesStore::loadAll().isEmpty());
        QVERIFY(!ProjectsStore::loadAll().isEmpty());

        // No session is running, so the week's total above zero has to come from the log itself.
        const NoLiveSession idle;
        QVERIFY(TimeAggregator::summary(Period::week, now, idle).total > 0);
        // The clock source is shared by the whole program and is cleared here for the tests after
        // this one.
        Clock::setSourceForTesting({});
    }

    // A first look at the Finance tab: invoices in every month up to the last day,
    // across the years the log spans, so the current year's chart has bars.
    void financeShowsEveryYearOfTheLog()
    {
        TestEnvironment env;
        const QDate lastDay(2025, 6, 30);
        // At 30 rows a day, 32850 rows cover 1095 days. Counted back from 30 June 2025 that
        // reaches the middle of 2022, so three years of log touch four calendar years.
        const qsizetype threeYears = 30 * 3 * 365;
        QCOMPARE(DataFolderGenerator::write({.rows = threeYears, .lastDay = lastDay, .seed = 7}), QString());
        const FinanceSnapshot finance = FinanceData::compute(InvoiceLedger::load(), 0);
        QCOMPARE(finance.availableYears, (QList<int>{2025, 2024, 2023, 2022}));
        const QList<FinanceMonth> months = finance.months(2025);
        // Indexes 0 to 5 are January to June, the months up to the last day. Later months of 2025
        // are not checked.
        for (int m = 0; m < 6; ++m)
            QVERIFY2(months.at(m).paid + months.at(m).outstanding > 0, qPrintable(months.at(m).id()));
        // With a total T, the monthly average is T / 36 and the yearly one T / 4, so six months
        // come to T / 6, which is less. Dividing by all 48 months or by 3 years would shift these
        // figures.
        QVERIFY(finance.avgMonthly * 6 < finance.avgYearly); // 36 active months over 4 years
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
            // A record with an archive path must lead to a file, and one without a path must lead
            // to none, so the two are compared as equals.
            const bool archived = invoice.archive_pdf_path.has_value();
            QCOMPARE(InvoicesStore::resolvePDF(invoice).has_value(), archived);
            // The comparison adds 1 or 0. The limit of 1000 bytes keeps empty or cut-off files
            // from counting as pages.
            if (archived)
                withPage += QFileInfo(*invoice.archive_pdf_path).size() > 1000;
        }
        QVERIFY(withPage > invoices.size() / 2);
    }

    // A heavy user's log: a name for about every thirty rows, up to 80 characters, in
    // several scripts, and all but the clients' works left unassigned.
    void logIsAHeavyUsers()
    {
        constexpr qsizetype kRows = 30000;
        // One name per thirty rows, rounded down: 30000 gives 1000 and 100000 gives 3333. For
        // 300000 just a lower bound is asked.
        const int names = SessionLogGenerator::heavyNameCount(kRows);
        QCOMPARE(names, 1000);
        QCOMPARE(SessionLogGenerator::heavyNameCount(100000), 3333);
        QVERIFY(SessionLogGenerator::heavyNameCount(300000) >= 8000);
        const GeneratedFolder folder = SessionLogGenerator::generate(kRows, QDate(2025, 6, 30));
        const auto log = SessionLog::fromBytes(folder.sessions);
        QCOMPARE(qsizetype(log->rows.size()), kRows);
        qsizetype named = 0;
        qsizetype longest = 0;
        bool nonAscii = false;
        // figures and names share their index. An entry without rows is a name that no log uses,
        // so it is left out of the count.
        for (size_t i = 0; i < log->figures.size(); ++i) {
            if (log->figures[i].rows == 0)
                continue;
            ++named;
            const QString &name = log->names[qsizetype(i)];
            longest = qMax(longest, name.size());
            nonAscii = nonAscii || std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0x7f; });
        }
        // Up to 10 of the 1000 names may go unused, which leaves room for the way rows are spread
        // over names.
        QVERIFY2(named >= names - 10, qPrintable(QString::number(named)));
        // The longest name must be exactly 80, so the limit is both reached and kept.
        // QString::size counts UTF-16 units, not visible characters.
        QCOMPARE(longest, 80);
        QVERIFY(nonAscii);

        QList<PlannedProject> planned;
        // Entries that do not parse are left out, so the check for 50 below also fails when the
        // planned format no longer matches.
        for (const QJsonValue &v : QJsonDocument::fromJson(folder.planned).array())
            if (const auto p = PlannedProject::fromJson(v.toObject()))
                planned.append(*p);
        QCOMPARE(planned.size(), 50);
        const NoLiveSession idle;
        const auto context =
            TimeAggregator::Context::build(log, planned, {}, idle, QDateTime(QDate(2025, 6, 30), QTime(12, 0)));
        const qsizetype unassigned = context.unassignedNames().size();
        // Between 1 and 300 of the used names may be assigned. The upper limit is strict, so a log
        // with no assigned name at all fails as well.
        QVERIFY2(unassigned >= named - 300 && unassigned < named, qPrintable(QString::number(unassigned)));
    }
};

QTEST_MAIN(TestDataFolderGenerator)
#include "tst_data_folder_generator.moc"
