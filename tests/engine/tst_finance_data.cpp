/*
 * Checks the finance figures worked out from invoices and tracked seconds, and the dollar texts
 * that show them. Most tests hand records straight to FinanceData::compute, while
 * buildReadsBothFiles goes from the two JSON files through FinanceTabData to the same kind of
 * snapshot. An invoice time without an offset is read as UTC but is charted in the local month, so
 * the zone in force can move an amount from one month to the next.
 */
#include "engine/FinanceData.h"
#include "models/FinanceTabData.h"
#include "models/SessionLogService.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"
#include "support/ZoneOverride.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>
#include <ctime>

namespace {
// Builds an invoice with only the fields a test needs. Empty texts and seconds of zero or less
// leave their field unset, so the code under test meets an absent value and not an empty one. The
// seconds go into a single project, from where they count as invoiced time.
InvoiceRecord record(double total, const QString &status, const QString &generatedAt, qint64 seconds = 0)
{
    InvoiceRecord r;
    r.total = total;
    if (!status.isEmpty())
        r.status = status;
    if (!generatedAt.isEmpty())
        r.generated_at = generatedAt;
    if (seconds > 0)
        r.projects = QList<InvoiceProject>{InvoiceProject{QStringLiteral("P"), {}, {}, {}, seconds, {}}};
    return r;
}

}

class TestFinanceData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noFiles();
    void totalsRatesAndAverages();
    void uninvoicedValue_data();
    void uninvoicedValue();
    void invoiceDate_data();
    void invoiceDate();
    void monthIsTheLocalMonth();
    void buildReadsBothFiles();
    void money_data();
    void money();
    void moneyCompact_data();
    void moneyCompact();
};

void TestFinanceData::noFiles()
{
    TestEnvironment env;
    // With no invoices the current year is the only one on offer, so today has to be fixed for the
    // check on availableYears.
    FakeClock clock(QDateTime(QDate(2025, 8, 1), QTime(12, 0)));
    // No invoices and no time: averages and rates have nothing to divide by and must come out as
    // 0, not as NaN.
    const FinanceSnapshot s = FinanceData::compute({}, 0);
    QCOMPARE(s.totalInvoiced, 0.0);
    QCOMPARE(s.trackedSeconds, 0);
    QCOMPARE(s.avgMonthly, 0.0);
    QCOMPARE(s.avgProject, 0.0);
    QCOMPARE(s.blendedRate, 0.0);
    QCOMPARE(s.availableYears, QList<int>{2025});
    QCOMPARE(s.monthsByYear.value(2025).size(), 12);
    QCOMPARE(s.months(2019).size(), 12);
    // The list counts from 0 and the id from 1, so index 2 is March.
    QCOMPARE(s.months(2019).at(2).id(), QStringLiteral("2019-3"));
    QCOMPARE(s.months(2019).at(2).shortLabel(), QStringLiteral("Mar"));
    // A month number without a name is shown as the number itself.
    QCOMPARE((FinanceMonth{2025, 13, 0, 0}.shortLabel()), QStringLiteral("13"));
}

void TestFinanceData::totalsRatesAndAverages()
{
    const QList<InvoiceRecord> invoices{
        record(100, "paid", "2025-03-02T10:00:00", 3600),
        record(200, "PAID", "2025-03-20T10:00:00", 3600),
        record(300, "unpaid", "2024-05-10T10:00:00"),
        record(400, "", ""), // undated: in the totals, not in the chart
    };
    const FinanceSnapshot s = FinanceData::compute(invoices, 4 * 3600);
    QCOMPARE(s.totalInvoiced, 1000.0);
    QCOMPARE(s.paidTotal, 300.0);
    // A missing status counts as outstanding, just like "unpaid": 300 + 400.
    QCOMPARE(s.outstandingTotal, 700.0);
    QCOMPARE(s.invoiceCount, 4);
    // 1000 is divided by the two months that hold a dated invoice, not by the months that lie
    // between them. The undated 400 is still part of the sum.
    QCOMPARE(s.avgMonthly, 500.0);
    QCOMPARE(s.avgYearly, 500.0);
    // 1000 / 4 invoices; dividing by the two projects would give 500.
    QCOMPARE(s.avgProject, 250.0);
    // The newest year comes first.
    QCOMPARE(s.availableYears, (QList<int>{2025, 2024}));
    QCOMPARE(s.months(2025).at(2).paid, 300.0);
    QCOMPARE(s.months(2024).at(4).outstanding, 300.0);
    // 1000 over all 4 tracked hours, invoiced or not.
    QCOMPARE(s.effectiveRate, 250.0);
    // 2 h invoiced for 1000: 500 an hour, so the 2 uninvoiced hours are worth 1000.
    QCOMPARE(s.estimatedUninvoicedValue, 1000.0);
    // The invoiced 1000 and the estimated 1000 together, over the 4 tracked hours.
    QCOMPARE(s.blendedRate, 500.0);
}

void TestFinanceData::uninvoicedValue_data()
{
    QTest::addColumn<qint64>("tracked");
    QTest::addColumn<qint64>("invoiced");
    // One hour tracked less two invoiced would be a negative rest; it has to count as none.
    QTest::newRow("invoiced above tracked") << qint64(3600) << qint64(7200);
    // Without invoiced hours there is no hourly rate to price the remaining time with.
    QTest::newRow("no invoiced seconds") << qint64(7200) << qint64(0);
}

void TestFinanceData::uninvoicedValue()
{
    QFETCH(qint64, tracked);
    QFETCH(qint64, invoiced);
    const FinanceSnapshot s = FinanceData::compute({record(100, "paid", "2025-03-02T10:00:00", invoiced)}, tracked);
    QCOMPARE(s.estimatedUninvoicedValue, 0.0);
    // With no estimate to add, both rates are the same amount over the same hours.
    QCOMPARE(s.blendedRate, s.effectiveRate);
}

void TestFinanceData::invoiceDate_data()
{
    QTest::addColumn<QString>("generatedAt");
    QTest::addColumn<QString>("issueDate");
    QTest::addColumn<QDateTime>("expected"); // invalid: undated
    const QTimeZone utc = QTimeZone::utc();
    QTest::newRow("wizard form is UTC") << "2025-01-31T23:30:00" << "" << QDateTime(QDate(2025, 1, 31), QTime(23, 30), utc);
    // 23:30 at two hours ahead of UTC is 21:30 UTC.
    QTest::newRow("offset") << "2025-01-31T23:30:00+02:00" << "" << QDateTime(QDate(2025, 1, 31), QTime(21, 30), utc);
    QTest::newRow("fraction and Z") << "2025-01-31T23:30:00.250Z" << "" << QDateTime(QDate(2025, 1, 31), QTime(23, 30, 0, 250), utc);
    // A fraction without a zone is cut off after the seconds, so the half second is lost.
    QTest::newRow("first 19 characters") << "2025-01-31T23:30:00.5" << "" << QDateTime(QDate(2025, 1, 31), QTime(23, 30), utc);
    // An issue date has no time of day and stands for the start of that day in the local zone,
    // unlike the UTC times above.
    QTest::newRow("unreadable, issue date") << "yesterday" << "March 5, 2025" << QDate(2025, 3, 5).startOfDay();
    QTest::newRow("issue date only") << "" << "March 5, 2025" << QDate(2025, 3, 5).startOfDay();
    QTest::newRow("short month not read") << "" << "Mar 5, 2025" << QDateTime();
    QTest::newRow("nothing") << "" << "" << QDateTime();
}

void TestFinanceData::invoiceDate()
{
    QFETCH(QString, generatedAt);
    QFETCH(QString, issueDate);
    QFETCH(QDateTime, expected);
    InvoiceRecord r;
    if (!generatedAt.isEmpty())
        r.generated_at = generatedAt;
    if (!issueDate.isEmpty())
        r.issue_date = issueDate;
    const auto date = FinanceData::invoiceDate(r);
    QCOMPARE(date.has_value(), expected.isValid());
    // Instants are compared, so the zone in which the returned date is expressed does not matter.
    if (date)
        QCOMPARE(date->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
}

void TestFinanceData::monthIsTheLocalMonth()
{
    // 23:30 UTC on 31 January is already 00:30 on 1 February in Berlin, but still the afternoon or
    // evening of 31 January further west.
    const QList<InvoiceRecord> invoices{record(50, "paid", "2025-01-31T23:30:00")};
    {
        // Ends with the block, so the last check runs in the zone the test started with.
        ZoneOverride zone("Europe/Berlin");
        QCOMPARE(FinanceData::compute(invoices, 0).months(2025).at(1).paid, 50.0); // February
    }
    QCOMPARE(FinanceData::compute(invoices, 0).months(2025).at(0).paid, 50.0); // New York: January
}

void TestFinanceData::buildReadsBothFiles()
{
    TestEnvironment env;
    // Billed time stays in the tracked total, which gives 2 x 3600. The third row has no duration
    // and adds nothing.
    env.writeDataFile(QStringLiteral("sessions.json"),
                      R"({"sessions":[{"project":"A","duration":3600},{"project":"B","duration":3600,"billed":true},{"app":"X"}]})");
    env.writeDataFile(QStringLiteral("invoices.json"),
                      R"([{"total":100,"status":"paid","generated_at":"2025-03-05T14:07:09","projects":[{"seconds":3600}]}])");
    SessionLogService logs(nullptr, SessionLogService::Mode::inPlace);
    FinanceTabData data(logs, 2025);
    // The snapshot is read straight after this call, so the refresh has to be finished when it
    // returns.
    data.refresh();
    FinanceSnapshot s = data.snapshot();
    QCOMPARE(s.trackedSeconds, 7200);
    QCOMPARE(s.invoicedSeconds, 3600);
    QCOMPARE(s.totalInvoiced, 100.0);

    // A total given as text makes the record unusable. The count of 0 also shows that the invoice
    // from the first refresh is gone, while the session figures stay.
    env.writeDataFile(QStringLiteral("invoices.json"), R"([{"total":"100"}])");
    data.refresh();
    s = data.snapshot();
    QCOMPARE(s.invoiceCount, 0);
    QCOMPARE(s.trackedSeconds, 7200);
}

void TestFinanceData::money_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("1234.5") << 1234.5 << 2 << "$1,234.50";
    QTest::newRow("no decimals") << 1234567.0 << 0 << "$1,234,567";
    QTest::newRow("small") << 5.0 << 2 << "$5.00";
    // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12
    // and 0.38.
    QTest::newRow("tie to even down") << 0.125 << 2 << "$0.12";
    QTest::newRow("tie to even up") << 0.375 << 2 << "$0.38";
    QTest::newRow("half to even whole") << 2.5 << 0 << "$2";
    QTest::newRow("negative") << -1234.5 << 2 << "$-1,234.50";
    // The minus sign has to go when nothing but zeros is left.
    QTest::newRow("rounds to zero") << -0.001 << 2 << "$0.00";
    QTest::newRow("999.995") << 999.996 << 2 << "$1,000.00";
}

void TestFinanceData::money()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QTEST(FinanceData::money(value, decimals), "text");
}

void TestFinanceData::moneyCompact_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1500") << 1500.0 << "$1.5k";
    // The value before rounding decides the number of decimals: 9960 is below 10,000, so 9.96
    // keeps one and becomes 10.0.
    QTest::newRow("9960") << 9960.0 << "$10.0k";
    QTest::newRow("12345") << 12345.0 << "$12k";
    QTest::newRow("999") << 999.0 << "$999";
    QTest::newRow("1000") << 1000.0 << "$1.0k";
    // A negative amount never reaches the limit for "k" and is written out in full.
    QTest::newRow("negative") << -2500.0 << "$-2,500";
}

void TestFinanceData::moneyCompact()
{
    QFETCH(double, value);
    QTEST(FinanceData::moneyCompact(value), "text");
}

QTEST_GUILESS_MAIN(TestFinanceData)
#include "tst_finance_data.moc"
