// Times the Finance tab for a generated session log of 100,000 rows and a ledger of
// 2,000 invoices: the decode of both files, then the figures and the chart layout a
// refresh computes from the decoded records.
//
//   bench_finance [--repeats N] [--rows N] [--invoices N]
//
// Every figure is the median of N runs (default 15).

#include "BenchTiming.h"
#include "SessionLogGenerator.h"

#include "data/InvoiceRecord.h"
#include "data/SaturatingAdd.h"
#include "data/SessionRecords.h"
#include "engine/FinanceData.h"
#include "engine/IncomeChartLayout.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// The value is the argument after the first match of the name; a name standing last falls back.
// Text that isn't a number becomes 0 through toInt, not the fallback, and main then raises it to
// 1.
int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

// The generator's ledger repeated over earlier weeks until it holds `count` invoices.
QByteArray ledgerOf(const QByteArray &generated, int count)
{
    // Bytes that don't parse as a JSON array give an empty array here, which the loop below has to
    // handle.
    const QJsonArray base = QJsonDocument::fromJson(generated).array();
    QJsonArray out;
    // One invoice is appended per pass, so i numbers the invoice, picks its template and sets its
    // age. With 5 templates, i = 7 copies template 2, dates it 21 days back and names it INV-7.
    for (int i = 0; out.size() < count; ++i) {
        // The empty case must be tested first, since the remainder by a size of zero is undefined.
        QJsonObject invoice = base.isEmpty() ? QJsonObject{{"total", 800.0}, {"status", "paid"}}
                                             : base.at(i % base.size()).toObject();
        const QDateTime when = Clock::now().addDays(-3 * i);
        // Insert replaces the template's own id, so repeated copies of one template still have
        // distinct ids.
        invoice.insert(QStringLiteral("id"), QStringLiteral("INV-%1").arg(i));
        invoice.insert(QStringLiteral("generated_at"), when.toUTC().toString(Qt::ISODate));
        out.append(invoice);
    }
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

} // namespace

// The stages run in order because each one works on what the previous one left behind: the decoded
// rows and records feed the figures, and the figures feed the layout.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int repeats = std::max(1, argument(args, QStringLiteral("--repeats"), 15));
    const int rows = std::max(1, argument(args, QStringLiteral("--rows"), 100000));
    const int invoices = std::max(1, argument(args, QStringLiteral("--invoices"), 2000));

    const GeneratedFolder folder = SessionLogGenerator::generate(rows, Clock::now().date());
    const QByteArray ledger = ledgerOf(folder.invoices, invoices);
    QList<LogRow> decoded;
    QList<InvoiceRecord> records;
    // The log decode gets a third of the runs but at least 3: the default 15 gives 5, and
    // --repeats 1 still gives 3.
    const double logMs = medianMs(std::max(3, repeats / 3), [&] {
        // A failed decode leaves an empty list, which shows up as 0 rows in the printout.
        decoded = SessionsFile::decode(folder.sessions).value_or(SessionsFile{}).sessions;
    });
    const double ledgerMs = medianMs(repeats, [&] { records = InvoiceLedger::decode(ledger).value_or(QList<InvoiceRecord>{}); });

    FinanceSnapshot snap;
    // Summing the durations is timed along with the figures. A row without a duration adds 0, and
    // the sum saturates instead of overflowing.
    const double computeMs = medianMs(repeats, [&] {
        qint64 tracked = 0;
        for (const LogRow &row : decoded)
            tracked = addSaturating(tracked, row.duration.value_or(0));
        snap = FinanceData::compute(records, tracked);
    });
    // QList::value returns 0 when there are no years, where indexing would be out of range.
    const int year = snap.availableYears.value(0);
    // Fetching both years' months is part of the timed work; the second year is the comparison.
    const double layoutMs = medianMs(repeats, [&] {
        IncomeChartLayout::layout(snap.months(year), snap.months(year - 1), QSizeF(820, 260), 44, 20);
    });

    std::printf("rows %lld (%.1f MB), invoices %lld (%.1f MB)\n", static_cast<long long>(decoded.size()),
                double(folder.sessions.size()) / 1e6, static_cast<long long>(records.size()), double(ledger.size()) / 1e6);
    std::printf("decode log              %8.2f ms\n", logMs);
    std::printf("decode ledger           %8.2f ms\n", ledgerMs);
    std::printf("compute figures         %8.2f ms\n", computeMs);
    std::printf("chart layout (compared) %8.2f ms\n", layoutMs);
    // A sum of two medians, with both decodes left out.
    std::printf("compute + layout        %8.2f ms\n", computeMs + layoutMs);
    return 0;
}
