/*
 * Works out where everything on the invoice goes without painting anything: layout() fills a Page
 * with rectangles, rule positions and placed text. A vertical cursor starts at 50 and runs through
 * the steps in order, each one beginning where the previous one ended, so a step that grows pushes
 * down those after it. Text goes in through line() or a wrapped block, while the footer sits at a
 * fixed height and ignores the cursor.
 */
#include "pdf/InvoicePageSteps.h"

#include "platform/AppInfo.h"

#include <algorithm>

#ifndef HOURLOOM_WEBSITE_HOST
#define HOURLOOM_WEBSITE_HOST ""
#endif

namespace PDFInvoiceGenerator {

namespace {

// With the fixed gaps, title() moves the cursor by at most 26 + 60 + 6 + 30 = 122 points, however
// long the notes are.
constexpr double kNotesMaxHeight = 60;

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85)
        || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Blank for the notes test means spaces and tabs only: a line break is content.
bool blankOnSameLine(const QString &text)
{
    // An empty text passes too, since all_of holds for no characters; "\n" alone does not, so it
    // still reaches the text block.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace() && !isLineBreak(c); });
}

} // namespace

QColor defaultAccent() { return QColor(217, 160, 60); }
QColor textColor() { return QColor::fromRgbF(0.1f, 0.1f, 0.1f); }
QColor mutedColor() { return QColor::fromRgbF(0.53f, 0.53f, 0.53f); }
QColor lightLine() { return QColor::fromRgbF(0.85f, 0.85f, 0.85f); }

QString footerText()
{
    const QString host = QStringLiteral(HOURLOOM_WEBSITE_HOST);
    // A build without a web address still says what made the invoice.
    return QStringLiteral("Invoice generated using ") + (host.isEmpty() ? AppInfo::displayName() : host);
}

Page layout(const InvoicePDFData &data)
{
    Page page;
    double y = Steps::headerBand(page, data, 50);
    y = Steps::accentBar(page, y, data.accent.value_or(defaultAccent()));
    y = Steps::title(page, data, y);
    y = Steps::threeColumnBlock(page, data, y);
    y = Steps::lineItems(page, data, y);
    Steps::totals(page, data, y);
    Steps::footer(page);
    return page;
}

namespace Steps {

void line(Page &page, const QString &text, const QRectF &box, double points, QFont::Weight weight,
          const QColor &color, PdfText::Align align, double lineOffset)
{
    // An empty text appends nothing, and since headerBand() uses fixed offsets, the lines below it
    // stay put and leave a gap.
    if (auto placed = PdfText::drawTextLine({text, box, PdfText::font(points, weight), color, align, lineOffset}))
        page.texts.append(*placed);
}

void hairline(Page &page, double y)
{
    page.hairlines.append(y);
}

double headerBand(Page &page, const InvoicePDFData &data, double y)
{
    // The 512 points split into 281.6 on the left and 230.4 on the right, so right-aligned text
    // ends at x 562.
    const QRectF left(kLeft, y, kContentWidth * 0.55, 60);
    const QRectF right(kLeft + kContentWidth * 0.55, y, kContentWidth * 0.45, 60);
    using PdfText::Align;
    line(page, data.yourName, left, 11, QFont::Bold, textColor());
    line(page, data.yourSite, left, 10, QFont::Normal, textColor(), Align::Left, 20);
    line(page, data.yourLocation, left, 10, QFont::Normal, textColor(), Align::Left, 38);
    line(page, QStringLiteral("Invoice# ") + data.invoiceNumber, right, 10, QFont::Normal, textColor(),
         Align::Right, 2);
    line(page, QStringLiteral("Issue date"), right, 10, QFont::Normal, mutedColor(), Align::Right, 22);
    line(page, data.issueDate, right, 10, QFont::Normal, textColor(), Align::Right, 38);
    return y + 70;
}

double accentBar(Page &page, double y, const QColor &color)
{
    page.fills.append({QRectF(kLeft, y, kContentWidth, 4), color});
    return y + 22;
}

double title(Page &page, const InvoicePDFData &data, double y)
{
    line(page, data.yourName, QRectF(kLeft, y, kContentWidth, 24), 15, QFont::Bold, textColor());
    y += 26;
    if (!blankOnSameLine(data.notes)) {
        // Long notes are cut at whole lines and the page continues below what
        // was drawn, so the body and totals always stay on the page.
        const PdfText::Block notes = PdfText::drawTextBlock(
            {data.notes, QRectF(kLeft, y, kContentWidth, kNotesMaxHeight), PdfText::font(10.5), mutedColor(), {}});
        page.texts.append(notes.lines);
        // Notes needing 40 points move the cursor by 46, notes needing 200 by 66, as drawnHeight()
        // stops at the box height.
        y += notes.drawnHeight() + 6;
    }
    return y + 30;
}

void footer(Page &page)
{
    line(page, footerText(), QRectF(kLeft, kFooterTop, kContentWidth, 14), 8, QFont::Normal, mutedColor(),
         PdfText::Align::Center);
}

} // namespace Steps
} // namespace PDFInvoiceGenerator
