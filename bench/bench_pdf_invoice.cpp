// Times the render of one full invoice page: every parties field, a long address,
// notes far taller than their room.
//
//   bench_pdf_invoice [--repeats N] [--keep PATH]
//
// Prints the first render (fonts not yet loaded) and the median of N further
// renders (default 25). --keep also writes the page to PATH for a look.

#include "pdf/PDFInvoiceGenerator.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds one fixed invoice in memory and times how long PDFInvoiceGenerator::render takes to write
// it as a PDF. The same data goes to the same temporary path in every timed render, so the runs
// differ only in what earlier ones left loaded. The untimed copy for --keep comes last, after the
// figures are printed.
InvoicePDFData fullInvoice()
{
    InvoicePDFData d;
    d.yourName = QStringLiteral("Mara Lindqvist Studio");
    d.yourEmail = QStringLiteral("mara@lindqvist.studio");
    d.yourSite = QStringLiteral("lindqvist.studio");
    d.yourLocation = QStringLiteral("Portland, Oregon");
    d.clientName = QStringLiteral("North & Co. Creative Partners");
    d.clientContact = QStringLiteral("Jonas Whitfield, Head of Production");
    d.clientEmail = QStringLiteral("jonas.whitfield@northandco.example");
    d.clientAddress = QStringLiteral("Suite 400, 1250 Harbor Boulevard\nSouth Waterfront District\nPortland, OR 97201\nUnited States");
    d.invoiceNumber = QStringLiteral("INV-2025-0007");
    d.issueDate = QStringLiteral("March 4, 2025");
    d.dueTerms = QStringLiteral("Net 30");
    d.details = QStringLiteral("Project work delivered per agreement.");
    QStringList notes;
    for (int i = 1; i <= 40; ++i)
        notes << QStringLiteral("Note line %1: colour grade, conform and final delivery of the brand film cut.").arg(i);
    d.notes = notes.join(QLatin1Char('\n'));
    d.projectName = QStringLiteral("Brand Film: spring campaign, director's cut and social edits");
    d.totalSeconds = 43500;
    d.hourlyRate = 85;
    // The product 85 * 43500 = 3,697,500 fits an int, and dividing by 3600.0 keeps the fraction:
    // 12.083 hours at 85 gives about 1027.08.
    d.subtotal = 85 * 43500 / 3600.0;
    d.taxPct = 8.25;
    d.taxAmount = 84.74;
    d.total = 1111.82;
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int repeats = 25;
    QString keep;
    const QStringList args = app.arguments();
    // Stopping one short of the end keeps args[i + 1] in range, so a flag given last without a
    // value is ignored.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--repeats"))
            repeats = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--keep"))
            keep = args[i + 1];
    }

    // Removes the folder and the PDF in it when main returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
    const InvoicePDFData data = fullInvoice();

    // Started after the application and the data are built, so neither counts towards the first
    // render.
    QElapsedTimer first;
    first.start();
    if (!PDFInvoiceGenerator::render(data, path)) {
        std::fprintf(stderr, "render failed\n");
        return 1;
    }
    const double firstMs = double(first.nsecsElapsed()) / 1e6;

    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        PDFInvoiceGenerator::render(data, path);
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Sorting puts the median at size / 2, index 12 of 25, and the maximum last; an even count
    // takes the upper of the two middle times.
    std::sort(times.begin(), times.end());
    std::printf("first render: %.1f ms\nmedian of %d renders: %.1f ms (max %.1f ms)\n", firstMs, repeats,
                times[times.size() / 2], times.back());
    if (!keep.isEmpty() && !PDFInvoiceGenerator::render(data, keep))
        return 1;
    return 0;
}
