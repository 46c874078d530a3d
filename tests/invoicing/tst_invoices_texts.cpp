#include "invoicing/InvoicesTexts.h"
#include "support/FakeClock.h"

#include <QLocale>
#include <QTest>

namespace {
// The issue date is fixed at March 1, 2025, so the terms and the clock alone decide whether a
// record is overdue.
InvoiceRecord record(std::optional<QString> status, std::optional<QString> due = std::nullopt,
                     std::optional<QString> paidDate = std::nullopt)
{
    InvoiceRecord r;
    r.issue_date = QStringLiteral("March 1, 2025");
    r.status = status;
    r.due = due;
    r.paid_date = paidDate;
    return r;
}
} // namespace

class TestInvoicesTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void money_data();
    void money();
    void statusTexts_data();
    void statusTexts();
    void fallbacks();
    void countLine();
    void emptyTexts();
};

void TestInvoicesTexts::money_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1200.0 << "$1,200";
    QTest::newRow("cents") << 1234.5 << "$1,234.50";
    // The cents are dropped for a value that is whole to begin with. 99.999 isn't, so it keeps
    // them even though it rounds to a whole amount.
    QTest::newRow("rounds up to whole") << 99.999 << "$100.00";
    QTest::newRow("zero") << 0.0 << "$0";
    QTest::newRow("millions") << 1234567.0 << "$1,234,567";
}

void TestInvoicesTexts::money()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // Dollars whatever the desktop's locale: the PDF bills in dollars too.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(InvoicesTexts::money(value), text);
    QLocale::setDefault(before);
}

void TestInvoicesTexts::statusTexts_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<InvoiceRecord>("rec");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("pill");
    // March 1 plus 15 days is March 16. The last minute of that day is still in time, and midnight
    // after it is one day over.
    const QDateTime march16(QDate(2025, 3, 16), QTime(23, 59));
    const QDateTime march17(QDate(2025, 3, 17), QTime(0, 0));
    const QDateTime march18(QDate(2025, 3, 18), QTime(9, 0));
    // Net 1 ran out on March 2, but a paid invoice is never shown as overdue.
    QTest::newRow("paid long overdue, with date") << march18 << record("paid", "Net 1", "March 5, 2025") << "PAID"
                                                  << "Paid March 5, 2025";
    QTest::newRow("paid without date") << march18 << record("paid") << "PAID" << "Paid";
    QTest::newRow("paid date of blanks") << march18 << record("paid", {}, " \t") << "PAID" << "Paid";
    // With no terms stored, Net 15 is assumed and shown.
    QTest::newRow("capital Paid is unpaid") << march16 << record("Paid") << "UNPAID" << "Unpaid · Net 15";
    // Terms that are present but empty are kept as they are, so nothing follows the dot; the Net
    // 15 default is for missing terms.
    QTest::newRow("no status, empty terms") << march16 << record({}, "") << "UNPAID" << "Unpaid · ";
    QTest::newRow("terms without digits") << march16 << record({}, "On receipt") << "UNPAID"
                                          << "Unpaid · On receipt";
    QTest::newRow("one day over") << march17 << record("unpaid") << "OVERDUE · 1d" << "Overdue · 1 day";
    QTest::newRow("two days over") << march18 << record({}) << "OVERDUE · 2d" << "Overdue · 2 days";
}

void TestInvoicesTexts::statusTexts()
{
    QFETCH(QDateTime, now);
    QFETCH(InvoiceRecord, rec);
    QFETCH(QString, badge);
    QFETCH(QString, pill);
    // Set before the row is built, so that both the row and its texts see the fake date.
    FakeClock clock(now);
    const InvoiceRow row = InvoiceRow::listed(rec);
    QCOMPARE(InvoicesTexts::badge(row), badge);
    QCOMPARE(InvoicesTexts::statusPill(row), pill);
}

void TestInvoicesTexts::fallbacks()
{
    // Nothing is set here, so all three texts fall back.
    InvoiceRecord r;
    QCOMPARE(InvoicesTexts::number(r), QStringLiteral("INV"));
    QCOMPARE(InvoicesTexts::client(r), QStringLiteral("—"));
    QCOMPARE(InvoicesTexts::total(r), QStringLiteral("$0"));
    r.id = QString();
    r.client_name = QString();
    QCOMPARE(InvoicesTexts::number(r), QString()); // only a missing value is replaced
    QCOMPARE(InvoicesTexts::client(r), QString());
}

void TestInvoicesTexts::countLine()
{
    QCOMPARE(InvoicesTexts::invoiceCount(0), QStringLiteral("0 invoices"));
    QCOMPARE(InvoicesTexts::invoiceCount(1), QStringLiteral("1 invoice"));
    // Counts have no thousands separator, unlike amounts.
    QCOMPARE(InvoicesTexts::invoiceCount(1200), QStringLiteral("1200 invoices"));
    QCOMPARE(InvoicesTexts::overdueCount(3), QStringLiteral("3 overdue"));
}

void TestInvoicesTexts::emptyTexts()
{
    QCOMPARE(InvoicesTexts::emptyList(InvoicesData::Filter::all),
             QStringLiteral("No invoices yet. Generate one from a project in the Projects tab."));
    QCOMPARE(InvoicesTexts::emptyList(InvoicesData::Filter::unpaid), QStringLiteral("Nothing outstanding. Nice."));
    QCOMPARE(InvoicesTexts::emptyList(InvoicesData::Filter::overdue),
             QStringLiteral("Nothing overdue. Everything's on track."));
    QCOMPARE(InvoicesTexts::emptyList(InvoicesData::Filter::paid), QStringLiteral("No paid invoices to show."));
}

// Needs no window system: this main creates just a core application.
QTEST_GUILESS_MAIN(TestInvoicesTexts)
#include "tst_invoices_texts.moc"
