/*
 * Draws the body of an invoice page from top to bottom: the three party columns, the single line
 * item and the totals. Each step takes the y to start from, adds its text and rules to the page
 * and returns a y further down for whatever follows, so a tall block pushes the rest along.
 * Amounts are printed as the data carries them; they are rounded for display but not recomputed,
 * so the caller must supply figures that agree.
 */
#include "pdf/InvoicePageSteps.h"

#include "engine/FinanceData.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace PDFInvoiceGenerator {

namespace {

constexpr double kGutter = 12;
// Three columns and the two gutters between them fill the content width exactly.
constexpr double kPartiesColumn = (Steps::kContentWidth - 2 * kGutter) / 3;
constexpr double kPartiesLineHeight = 14;

struct Column
{
    const char *header;
    double share;
    PdfText::Align align;
};
// The shares add up to 1, so the last column ends at the right edge. The order must match the
// cells in lineItems, which are paired by index.
constexpr std::array<Column, 4> kItemColumns{{
    {"ITEM", 0.46, PdfText::Align::Left},
    {"QTY", 0.13, PdfText::Align::Center},
    {"PRICE", 0.18, PdfText::Align::Center},
    {"AMOUNT", 0.23, PdfText::Align::Right},
}};

double partiesLeft(int column)
{
    return Steps::kLeft + column * (kPartiesColumn + kGutter);
}

// Draws one column's text; the number of lines drawn.
qsizetype partiesText(Page &page, const QString &text, int column, double top)
{
    const PdfText::Block block = PdfText::drawTextBlock({text, QRectF(partiesLeft(column), top, kPartiesColumn, 100),
                                                        PdfText::font(9.5), textColor(), kPartiesLineHeight, true});
    // The line count goes back to threeColumnBlock, which sizes the block by its tallest column.
    page.texts.append(block.lines);
    return block.lines.size();
}

QString billTo(const InvoicePDFData &data)
{
    QStringList kept;
    for (const QString &field : {data.clientName, data.clientContact, data.clientEmail, data.clientAddress}) {
        // Blank fields leave no empty line. Kept fields are not trimmed, and line breaks inside an
        // address survive.
        if (!field.trimmed().isEmpty())
            kept.append(field);
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace

// Non-finite values pass through unchanged. In the product named below, 22.575 becomes 22575000
// millionths, then 2257.5 cents, which rounds to 22.58.
double roundedToCents(double value)
{
    if (!std::isfinite(value))
        return value;
    // Taken to a millionth first: a product such as 45.15 × 0.5 lands a hair below its
    // half cent in binary, and would round down.
    return std::round(std::round(value * 1e6) / 1e4) / 100;
}

QString formatMoney(double value)
{
    // Drops the first character of the formatted amount; the callers here write the dollar sign
    // themselves.
    return FinanceData::money(roundedToCents(value), 2).mid(1);
}

// Leftover seconds are cut, not rounded: 5430 s reads "1h 30m".
QString quantityText(qint64 seconds)
{
    return QString::asprintf("%lldh %02lldm", static_cast<long long>(seconds / 3600),
                             static_cast<long long>((seconds % 3600) / 60));
}

QString taxText(double taxPct, double taxAmount)
{
    // Written as a negation so that NaN also ends here. The tax amount is then left out, whatever
    // it is.
    if (!(taxPct > 0))
        return QStringLiteral("0%");
    return QString::asprintf("%.2f", taxPct) + QStringLiteral("%  $") + formatMoney(taxAmount);
}

namespace Steps {

double threeColumnBlock(Page &page, const InvoicePDFData &data, double y)
{
    // This rule sits above the given y, so the block needs 8 points free over it.
    hairline(page, y - 8);
    const std::array<const char *, 3> headers{"BILL TO", "DETAILS", "PAYMENT"};
    for (int i = 0; i < 3; ++i)
        line(page, QLatin1String(headers[i]), QRectF(partiesLeft(i), y, kPartiesColumn, 14), 9, QFont::Bold,
             textColor());
    const double y1 = y + 16;
    // The columns are drawn while their line counts are gathered, since the height is known only
    // afterwards. Five lines end at y + 16 + 70 + 10, exactly the fixed y + 96; a sixth moves the
    // result to y + 110.
    const qsizetype tallest = std::max({
        partiesText(page, billTo(data), 0, y1),
        partiesText(page, data.details, 1, y1),
        partiesText(page, QStringLiteral("Due date ") + data.dueTerms + QLatin1Char('\n') + QLatin1Char('$')
                              + formatMoney(data.total),
                    2, y1),
    });
    // Five lines fit the fixed advance; a taller column pushes the line items
    // down so that its last line clears their rule.
    return std::max(y + 96, y1 + kPartiesLineHeight * double(tallest) + 10);
}

double lineItems(Page &page, const InvoicePDFData &data, double y)
{
    hairline(page, y);
    const std::array<QString, 4> cells{
        data.projectName,
        quantityText(data.totalSeconds),
        QLatin1Char('$') + formatMoney(data.hourlyRate) + QStringLiteral("/hr"),
        QLatin1Char('$') + formatMoney(data.subtotal),
    };
    double x = kLeft;
    for (size_t i = 0; i < kItemColumns.size(); ++i) {
        const Column &c = kItemColumns[i];
        const double width = kContentWidth * c.share;
        // Header and cell share the same left edge, width and alignment, which keeps them lined up
        // without any measuring.
        line(page, QLatin1String(c.header), QRectF(x, y + 6, width, 14), 9, QFont::Bold, textColor(), c.align);
        const bool item = i == 0;
        const bool amount = i == kItemColumns.size() - 1;
        line(page, cells[i], QRectF(x, y + 32, width, 22), amount ? 10.5 : 10,
             item || amount ? QFont::Bold : QFont::Normal, textColor(), c.align);
        x += width;
    }
    hairline(page, y + 24);
    return y + 62;
}

double totals(Page &page, const InvoicePDFData &data, double y)
{
    // Label and value widths make up the full content width, so the values end at the same right
    // edge as the AMOUNT column.
    const double labelWidth = kContentWidth * 0.78;
    const double valueLeft = kLeft + labelWidth;
    const double valueWidth = kContentWidth * 0.22;
    const auto row = [&](const QString &label, const QString &value, double top, double points,
                         QFont::Weight weight) {
        line(page, label, QRectF(kLeft, top, labelWidth, 20), points, weight, textColor(), PdfText::Align::Right);
        line(page, value, QRectF(valueLeft, top, valueWidth, 20), points, weight, textColor(),
             PdfText::Align::Right);
    };
    row(QStringLiteral("Subtotal"), QLatin1Char('$') + formatMoney(data.subtotal), y, 10, QFont::Normal);
    // The value holds both the rate and the amount, unlike the other rows, and must fit the same
    // narrow column.
    row(QStringLiteral("Tax"), taxText(data.taxPct, data.taxAmount), y + 20, 10, QFont::Normal);
    hairline(page, y + 46);
    row(QStringLiteral("Total Due"), QLatin1Char('$') + formatMoney(data.total), y + 52, 12, QFont::Bold);
    return y + 102;
}

} // namespace Steps
} // namespace PDFInvoiceGenerator
