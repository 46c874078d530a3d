/*
 * Checks the PDF invoice at three levels: the text of amounts, the placement of texts and rules on
 * a laid-out page, and the file that gets written. Most tests start from the one sample returned
 * by invoice(), change a few fields, call layout() and search the resulting Page by exact text or
 * by column edge. Coordinates are in points on a 612 by 792 page, with content running from x 50
 * to 562. Only the last two tests call render(), which writes to disk, so they create a
 * TestEnvironment first.
 */
#include "models/InvoiceWizardModel.h"
#include "pdf/PDFInvoiceGenerator.h"
#include "support/LocaleOverride.h"
#include "support/TestEnvironment.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPdfDocument>
#include <QTest>
#include <algorithm>

using namespace PDFInvoiceGenerator;

namespace {

// The figures agree with each other: 5400 seconds is 1.5 hours, at 60 an hour that gives 90, 7.25%
// of it is 6.525, rounded to 6.53, and the sum is 96.53. Several tests look for the texts these
// values produce, such as "1h 30m" and "$96.53", so a change here must be carried into them.
// Contact, e-mail, address, notes and accent stay unset for the tests that need them.
InvoicePDFData invoice()
{
    InvoicePDFData d;
    d.yourName = QStringLiteral("Mara Lindqvist");
    d.yourSite = QStringLiteral("lindqvist.studio");
    d.yourLocation = QStringLiteral("Portland, OR");
    d.clientName = QStringLiteral("Acme");
    d.invoiceNumber = QStringLiteral("INV-2025-0007");
    d.issueDate = QStringLiteral("March 4, 2025");
    d.dueTerms = QStringLiteral("Net 15");
    d.details = QStringLiteral("Project work delivered per agreement.");
    d.projectName = QStringLiteral("Brand Film");
    d.totalSeconds = 5400;
    d.hourlyRate = 60;
    d.subtotal = 90;
    d.taxPct = 7.25;
    d.taxAmount = 6.53;
    d.total = 96.53;
    return d;
}

// Matches the whole text, case included, and keeps the order of page.texts, so first() and last()
// on the result mean the earliest and the latest placed.
QList<PdfText::Placed> textsNamed(const Page &page, const QString &text)
{
    QList<PdfText::Placed> found;
    for (const PdfText::Placed &p : page.texts) {
        if (p.text == text)
            found.append(p);
    }
    return found;
}

// Gives -1 when the text is missing or appears more than once, since a single position would then
// be ambiguous. A comparison with a real coordinate such as 198 fails on that value.
double topOf(const Page &page, const QString &text)
{
    const QList<PdfText::Placed> found = textsNamed(page, text);
    return found.size() == 1 ? found.first().bounds.top() : -1;
}

// The texts of one column of the parties block (its only 9.5-point texts), top to bottom.
QStringList columnTexts(const Page &page, double left)
{
    // The left edge alone is not enough, because other texts also start at x 50; the font size
    // tells the parties block apart from them.
    QStringList lines;
    for (const PdfText::Placed &p : page.texts) {
        if (qAbs(p.bounds.left() - left) < 0.01 && p.font.pointSizeF() == 9.5)
            lines.append(p.text);
    }
    return lines;
}

// The bound is inclusive: for an expected 198, tops from 196 to 200 pass.
bool near(double a, double b) { return qAbs(a - b) <= 2; }

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data fills a table
// first, and the slot of the same name without that ending then runs once per row, reading the
// columns by name with QFETCH.
class TestPdfInvoice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatMoney_data();
    void formatMoney();
    void quantityAndTax();
    void totalsAddUp_data();
    void totalsAddUp();
    void positionsWithoutNotes();
    void notesMoveTheBody_data();
    void notesMoveTheBody();
    void longNotesStayOnThePage();
    void billToSkipsBlankFields();
    void tallPartiesMakeRoom_data();
    void tallPartiesMakeRoom();
    void emptyFieldsKeepTheirLabels();
    void longLinesAreCut();
    void renderWritesOneLetterPage_data();
    void renderWritesOneLetterPage();
    void failureLeavesNoFile();
};

void TestPdfInvoice::formatMoney_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0.00");
    QTest::newRow("thousand and a half") << 1000.5 << QStringLiteral("1,000.50");
    QTest::newRow("million and a third") << 1000000.3333 << QStringLiteral("1,000,000.33");
    // 0.125 is exact in binary, so this row and the next are true ties and pin the rounding
    // direction: away from zero on both sides.
    QTest::newRow("half cent away from zero") << 0.125 << QStringLiteral("0.13");
    QTest::newRow("negative half cent away from zero") << -0.125 << QStringLiteral("-0.13");
    // The product should be 22.575, but the nearest doubles put it slightly under, where plain
    // rounding would give 22.57. The half cent still has to round up.
    QTest::newRow("product a hair below its half cent") << 45.15 * 0.5 << QStringLiteral("22.58");
    QTest::newRow("below the half cent") << 0.0125 << QStringLiteral("0.01");
    QTest::newRow("negative") << -41.25 << QStringLiteral("-41.25");
}

void TestPdfInvoice::formatMoney()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(PDFInvoiceGenerator::formatMoney(value), text);
    // The same text is expected once more with the German locale in place. That locale would write
    // 1.000,50, so the separators must not follow it.
    LocaleOverride german("de_DE");
    REQUIRE_LOCALE(german);
    QCOMPARE(PDFInvoiceGenerator::formatMoney(value), text);
}

void TestPdfInvoice::quantityAndTax()
{
    // Leftover seconds are dropped, not rounded: 5459 seconds is 90 minutes and 59 seconds and
    // still reads 1h 30m. Hours run past 24 without turning into days.
    QCOMPARE(quantityText(5459), QStringLiteral("1h 30m"));
    QCOMPARE(quantityText(59), QStringLiteral("0h 00m"));
    QCOMPARE(quantityText(90000), QStringLiteral("25h 00m"));

    LocaleOverride german("de_DE");
    REQUIRE_LOCALE(german);
    QCOMPARE(taxText(8.25, 41.25), QStringLiteral("8.25%  $41.25"));
    // A zero or negative rate prints a bare 0% with no amount after it, even when a negative
    // amount is passed.
    QCOMPARE(taxText(0, 0), QStringLiteral("0%"));
    QCOMPARE(taxText(-5, -4.5), QStringLiteral("0%"));
}

void TestPdfInvoice::totalsAddUp_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("taxRow");
    QTest::addColumn<QString>("total");
    // 540000 seconds is 150 hours, and 150 times 95.4635 is 14319.525, a half cent that goes up to
    // 14,319.53. The qint64 casts are needed because a value's type has to match the type its
    // column was declared with.
    QTest::newRow("no tax, a half cent") << "95.4635" << qint64(540000) << "0" << "$14,319.53" << "0%" << "$14,319.53";
    QTest::newRow("no tax, a hair below the half cent")
        << "45.15" << qint64(1800) << "0" << "$22.58" << "0%" << "$22.58";
    // Half an hour at 101.01 is 50.505, printed as 50.51. The tax comes to 5.05, and the printed
    // total must equal the sum of the two printed amounts, 55.56.
    QTest::newRow("both at a half cent") << "101.01" << qint64(1800) << "10" << "$50.51" << "10.00%  $5.05"
                                         << "$55.56";
    QTest::newRow("tax at a half cent") << "60" << qint64(5400) << "7.25" << "$90.00" << "7.25%  $6.53" << "$96.53";
}

// The amounts the wizard works out, as the page prints them: the line's amount and the
// subtotal alike, and a total that is their sum with the tax.
void TestPdfInvoice::totalsAddUp()
{
    QFETCH(QString, rate);
    QFETCH(qint64, seconds);
    QFETCH(QString, tax);
    InvoiceWizardForm form;
    form.rate = rate;
    form.taxPct = tax;
    const InvoiceFigures figures = InvoiceFigures::of(form, seconds);
    InvoicePDFData d = invoice();
    d.totalSeconds = seconds;
    d.hourlyRate = figures.rate;
    d.subtotal = figures.subtotal;
    d.taxPct = figures.taxPct;
    d.taxAmount = figures.taxAmount;
    d.total = figures.total;
    const Page page = layout(d);
    // Finds the value printed on the same row as a label: the first other text whose top lies
    // within half a point of the label's top. A label without a partner gives an empty string,
    // which matches no expected value.
    const auto beside = [&page](const QString &label) {
        const double top = topOf(page, label);
        for (const PdfText::Placed &p : page.texts)
            if (p.text != label && qAbs(p.bounds.top() - top) < 0.5)
                return p.text;
        return QString();
    };
    QTEST(beside(QStringLiteral("Subtotal")), "subtotal");
    QTEST(beside(QStringLiteral("Tax")), "taxRow");
    QTEST(beside(QStringLiteral("Total Due")), "total");
    QFETCH(QString, subtotal);
    // At least two, not exactly two, because in the rows without tax the total is the same figure
    // and adds further matches.
    QVERIFY(textsNamed(page, subtotal).size() >= 2); // the line's amount, as the subtotal
}

void TestPdfInvoice::positionsWithoutNotes()
{
    const Page page = layout(invoice());
    QVERIFY(near(topOf(page, QStringLiteral("BILL TO")), 198));
    QVERIFY(near(topOf(page, QStringLiteral("PAYMENT")), 198));
    QVERIFY(near(topOf(page, QStringLiteral("ITEM")), 300));
    QVERIFY(near(topOf(page, QStringLiteral("Brand Film")), 326));
    QVERIFY(near(topOf(page, QStringLiteral("1h 30m")), 326));
    QVERIFY(near(topOf(page, QStringLiteral("$60.00/hr")), 326));
    QVERIFY(near(topOf(page, QStringLiteral("Subtotal")), 356));
    QVERIFY(near(topOf(page, QStringLiteral("Tax")), 376));
    QVERIFY(near(topOf(page, QStringLiteral("7.25%  $6.53")), 376));
    QVERIFY(near(topOf(page, QStringLiteral("Total Due")), 408));
    // The rules are compared exactly and in order, unlike the text tops above. The second one, at
    // 294, opens the line items, and the ITEM heading sits 6 points below it.
    QCOMPARE(page.hairlines, (QList<double>{190, 294, 318, 402}));

    const PdfText::Placed footer = textsNamed(page, footerText()).value(0);
    QVERIFY(footer.text.startsWith(QStringLiteral("Invoice generated using ")));
    // The footer is centred on x 306, half of the 612-point page width.
    QCOMPARE(footer.bounds.top(), 762.0);
    QVERIFY(qAbs(footer.bounds.center().x() - 306) < 0.01);

    // Right-aligned columns end at the content edge.
    const PdfText::Placed total = textsNamed(page, QStringLiteral("$96.53")).last();
    // 562 is the left margin of 50 plus the content width of 512. The last "$96.53" is used
    // because the amount also appears in the payment column.
    QVERIFY(qAbs(total.bounds.right() - 562) < 0.01);
    QVERIFY(qAbs(textsNamed(page, QStringLiteral("Invoice# INV-2025-0007")).value(0).bounds.right() - 562) < 0.01);
}

void TestPdfInvoice::notesMoveTheBody_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<bool>("drawn");
    // Notes of only blanks and tabs count as absent and leave the body where it was, while a lone
    // line break counts as text and takes up height.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks and tabs") << QStringLiteral("  \t \t") << false;
    QTest::newRow("line break") << QStringLiteral("\n") << true;
    QTest::newRow("two lines") << QStringLiteral("Thanks!\nPayment by transfer.") << true;
}

void TestPdfInvoice::notesMoveTheBody()
{
    QFETCH(QString, notes);
    QFETCH(bool, drawn);
    InvoicePDFData d = invoice();
    d.notes = notes;
    double expected = 198;
    if (drawn) {
        // The block is measured here with the same font and a 512 by 60 box, so the expected shift
        // follows the fonts of the machine running the test instead of a fixed number. BILL TO
        // then moves from 198 by that height plus a 6-point gap.
        const PdfText::Block block = PdfText::drawTextBlock(
            {notes, QRectF(50, 168, 512, 60), PdfText::font(10.5), mutedColor(), {}});
        QVERIFY(block.suggestedHeight > 0 && block.suggestedHeight <= 60);
        expected += block.suggestedHeight + 6;
    }
    QCOMPARE(topOf(layout(d), QStringLiteral("BILL TO")), expected);
}

void TestPdfInvoice::longNotesStayOnThePage()
{
    InvoicePDFData d = invoice();
    QStringList notes;
    for (int i = 0; i < 200; ++i)
        notes << QStringLiteral("Line %1 of the notes").arg(i);
    // Both variable blocks are overfilled at once, the notes with 200 lines and the client column
    // with 13, so this is the lowest the totals can be pushed by them together.
    d.notes = notes.join(QLatin1Char('\n'));
    d.clientAddress = QStringList(12, QStringLiteral("Address line")).join(QLatin1Char('\n'));
    const Page page = layout(d);

    // The sum is 264, which is the usual 198 plus the full 60 points of notes and the 6-point gap.
    QCOMPARE(topOf(page, QStringLiteral("BILL TO")), 142.0 + 62 + 60);
    QVERIFY(topOf(page, QStringLiteral("Total Due")) + 20 < kFooterTop);
    int noteLines = 0;
    for (const PdfText::Placed &p : page.texts) {
        // Adds one for each match. The address lines start with "Address", so they are not counted
        // as notes.
        noteLines += p.text.startsWith(QStringLiteral("Line "));
        QVERIFY2(QRectF(0, 0, kPageWidth, kPageHeight).contains(p.bounds), qPrintable(p.text));
        if (p.text != footerText())
            QVERIFY2(p.bounds.bottom() <= kFooterTop, qPrintable(p.text));
    }
    // Whole lines only, within 60 points.
    const double lineHeight = PdfText::metrics(PdfText::font(10.5)).lineSpacing();
    QCOMPARE(noteLines, int(60 / lineHeight));
    // The name and twelve address lines make 13, of which the column keeps 7.
    QCOMPARE(columnTexts(page, 50).size(), 7);
}

void TestPdfInvoice::billToSkipsBlankFields()
{
    InvoicePDFData d = invoice();
    d.clientName = QStringLiteral("Acme");
    d.clientContact = QString();
    // A field of blanks is skipped like an empty one.
    d.clientEmail = QStringLiteral("   ");
    d.clientAddress = QStringLiteral("1 Main St\nSpringfield");
    const Page page = layout(d);
    QCOMPARE(columnTexts(page, 50),
             (QStringList{QStringLiteral("Acme"), QStringLiteral("1 Main St"), QStringLiteral("Springfield")}));
    // Lines of the fixed 14-point height.
    const QList<PdfText::Placed> acme = textsNamed(page, QStringLiteral("Acme"));
    const QList<PdfText::Placed> main = textsNamed(page, QStringLiteral("1 Main St"));
    // Adjacent baselines show that the skipped contact and e-mail leave no gap: 1 Main St comes
    // directly under Acme, one line further down.
    QCOMPARE(main.first().baseline.y() - acme.first().baseline.y(), 14.0);

    d.clientName = d.clientAddress = QString();
    // Unlike in the notes, a lone line break here counts as blank, so with the other client fields
    // empty the column has no text at all.
    d.clientEmail = QStringLiteral("\n");
    QVERIFY(columnTexts(layout(d), 50).isEmpty());
}

void TestPdfInvoice::tallPartiesMakeRoom_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("details");
    QTest::addColumn<double>("column"); // the tallest column's left edge
    QTest::addColumn<int>("lines");     // drawn there
    QTest::addColumn<bool>("cut");
    const auto lines = [](int n) {
        QStringList all;
        for (int i = 1; i <= n; ++i)
            all << QStringLiteral("Line %1").arg(i);
        return all.join(QLatin1Char('\n'));
    };
    const double billTo = 50;
    // Three equal columns share the 512-point width with two 12-point gaps, leaving 488 / 3, about
    // 162.67, for each. The second column therefore starts at about 224.67.
    const double details = 50 + 488.0 / 3 + 12;
    QTest::newRow("four lines") << "Acme" << lines(3) << "Work." << billTo << 4 << false;
    QTest::newRow("five lines") << "Acme" << lines(4) << "Work." << billTo << 5 << false;
    QTest::newRow("six lines") << "Acme" << lines(5) << "Work." << billTo << 6 << false;
    QTest::newRow("seven lines") << "Acme" << lines(6) << "Work." << billTo << 7 << false;
    // Seven lines is the limit. The client name takes the first, so lines(6) just fits and
    // lines(7) is the first case to be cut.
    QTest::newRow("eight lines") << "Acme" << lines(7) << "Work." << billTo << 7 << true;
    QTest::newRow("tall details") << "Acme" << QString() << lines(9) << details << 7 << true;
    // A wrapped name, a contact, an e-mail and a four-line address.
    QTest::newRow("realistic bill-to") << "Northwind Creative Partnership International"
                                       << "Suite 400\n1200 Harbor Boulevard\nPortland, OR 97209\nUnited States"
                                       << "Work." << billTo << 7 << true;
}

void TestPdfInvoice::tallPartiesMakeRoom()
{
    QFETCH(QString, client);
    QFETCH(QString, address);
    QFETCH(QString, details);
    QFETCH(double, column);
    QFETCH(int, lines);
    QFETCH(bool, cut);
    InvoicePDFData d = invoice();
    d.clientName = client;
    d.clientAddress = address;
    d.details = details;
    // The table has no columns for contact and e-mail, so the one row that needs them is picked
    // out by its tag. They bring its text to eight lines, one over the limit.
    if (QTest::currentDataTag() == QLatin1String("realistic bill-to")) {
        d.clientContact = QStringLiteral("Jordan Lee");
        d.clientEmail = QStringLiteral("jordan.lee@northwind.example");
    }
    const Page page = layout(d);
    const QList<PdfText::Placed> drawn = [&] {
        QList<PdfText::Placed> found;
        for (const PdfText::Placed &p : page.texts) {
            if (qAbs(p.bounds.left() - column) < 0.01 && p.font.pointSizeF() == 9.5)
                found << p;
        }
        return found;
    }();
    // This has to come before the calls to last() below: a failed QCOMPARE leaves the function, so
    // past this point the list is known not to be empty.
    QCOMPARE(drawn.size(), lines);

    // Five lines or fewer keep the fixed advance; more push the line items down.
    const double itemsTop = std::max(198.0 + 96, 198.0 + 16 + 14 * lines + 10);
    QCOMPARE(page.hairlines.value(1), itemsTop);
    QVERIFY(near(topOf(page, QStringLiteral("ITEM")), itemsTop + 6));
    QVERIFY(drawn.last().bounds.bottom() < itemsTop);

    // U+2026 is the ellipsis. Only the last drawn line may carry it, only when text was dropped,
    // and it must still fit within the column.
    QCOMPARE(drawn.last().text.endsWith(QChar(0x2026)), cut);
    QVERIFY(drawn.last().bounds.right() <= column + 488.0 / 3 + 0.01);
    for (qsizetype i = 0; i + 1 < drawn.size(); ++i)
        QVERIFY(!drawn.at(i).text.endsWith(QChar(0x2026)));
    QVERIFY(topOf(page, QStringLiteral("Total Due")) + 20 < kFooterTop);
}

void TestPdfInvoice::emptyFieldsKeepTheirLabels()
{
    InvoicePDFData d = invoice();
    d.dueTerms.clear();
    d.invoiceNumber.clear();
    d.yourName.clear();
    d.projectName.clear();
    const Page page = layout(d);
    // Left edge of the third column: two column widths and two gaps past the margin, about 399.33.
    const double payment = 50 + 2 * (488.0 / 3 + 12);
    // The label stays with its trailing space when the terms are empty, and the amount below it is
    // still drawn.
    QCOMPARE(columnTexts(page, payment), (QStringList{QStringLiteral("Due date "), QStringLiteral("$96.53")}));
    QCOMPARE(textsNamed(page, QStringLiteral("Invoice# ")).size(), 1);
    // The sender's other lines keep their places.
    QVERIFY(near(topOf(page, QStringLiteral("lindqvist.studio")), 70));
    QVERIFY(near(topOf(page, QStringLiteral("1h 30m")), 326));
}

void TestPdfInvoice::longLinesAreCut()
{
    InvoicePDFData d = invoice();
    d.yourName = QStringLiteral("The Exceedingly Long Name of a Small Independent Film Studio");
    const QFontMetricsF header = PdfText::metrics(PdfText::font(11, QFont::Bold));
    const QFontMetricsF title = PdfText::metrics(PdfText::font(15, QFont::Bold));
    // Makes sure the name really is too wide for the header; otherwise elidedText would return it
    // unchanged and nothing would be tested.
    QVERIFY(header.horizontalAdvance(d.yourName) > 281.6);
    const Page page = layout(d);
    const QString cut = header.elidedText(d.yourName, Qt::ElideRight, 281.6);
    QVERIFY(cut.endsWith(QChar(0x2026)));
    QCOMPARE(textsNamed(page, cut).size(), 1);
    // The name is printed a second time in 15-point bold with the full 512 points available.
    // elidedText returns it whole if it fits, so the check holds either way.
    QCOMPARE(textsNamed(page, title.elidedText(d.yourName, Qt::ElideRight, 512)).size(), 1);
}

void TestPdfInvoice::renderWritesOneLetterPage_data()
{
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QColor>("bar");
    QTest::newRow("default accent") << QString() << QColor(0xD9, 0xA0, 0x3C);
    QTest::newRow("client colour") << QStringLiteral("#30D158") << QColor(0x30, 0xD1, 0x58);
}

void TestPdfInvoice::renderWritesOneLetterPage()
{
    QFETCH(QString, accent);
    QFETCH(QColor, bar);
    TestEnvironment env;
    InvoicePDFData d = invoice();
    // The first row leaves the accent unset, so it checks the default colour that InvoicePDFData
    // brings along.
    if (!accent.isEmpty())
        d.accent = QColor(accent);
    const QString path = env.root() + QStringLiteral("/invoice.pdf");
    QVERIFY(render(d, path));

    QPdfDocument pdf;
    QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), 1);
    // US Letter, 8.5 by 11 inches at 72 points to the inch.
    QCOMPARE(pdf.pagePointSize(0), QSizeF(612, 792));
    const QString text = pdf.getAllText(0).text();
    QVERIFY2(text.contains(QStringLiteral("Total Due")) && text.contains(QStringLiteral("INV-2025-0007")),
             qPrintable(text));

    // One pixel per point, so pixel (306, 122) is that same point on the page, inside the accent
    // bar. The tolerance of 3 per channel allows for small colour differences from rendering.
    const QImage image = pdf.render(0, QSize(612, 792));
    const QColor pixel = image.pixelColor(306, 122);
    QVERIFY2(qAbs(pixel.red() - bar.red()) <= 3 && qAbs(pixel.green() - bar.green()) <= 3
                 && qAbs(pixel.blue() - bar.blue()) <= 3,
             qPrintable(pixel.name()));
}

void TestPdfInvoice::failureLeavesNoFile()
{
    TestEnvironment env;
    // A missing target folder makes render() return false, and it must not create the folder.
    QVERIFY(!render(invoice(), env.root() + QStringLiteral("/missing/invoice.pdf")));
    QVERIFY(!QFile::exists(env.root() + QStringLiteral("/missing")));

    const QString path = env.root() + QStringLiteral("/out/invoice.pdf");
    QVERIFY(QDir().mkpath(env.root() + QStringLiteral("/out")));
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    // Closing flushes the old content to disk before render() is pointed at the same path.
    earlier.close();
    {
        WriteFault fault(QStringLiteral("invoice.pdf"));
        QVERIFY(!render(invoice(), path));
        // One attempt shows that the failure came from the injected fault and that the write was
        // not retried.
        QCOMPARE(fault.attempts(), 1);
    }
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // A failed render must leave the earlier invoice byte for byte as it was.
    QCOMPARE(after.readAll(), QByteArray("earlier"));
    // Hidden files are listed too, so a leftover temporary file with a dot name would also fail
    // the test.
    QCOMPARE(QDir(env.root() + QStringLiteral("/out")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("invoice.pdf")});
}

// Supplies main(). The moc include after it is needed because a class with Q_OBJECT is defined in
// this .cpp and not in a header.
QTEST_MAIN(TestPdfInvoice)
#include "tst_pdf_invoice.moc"
