#pragma once

#include "pdf/PDFInvoiceGenerator.h"

// The drawing steps of the invoice page. Each takes the cursor it starts at and
// returns where the next one starts.
namespace PDFInvoiceGenerator::Steps {

inline constexpr double kLeft = 50;
inline constexpr double kContentWidth = 512;

void line(Page &page, const QString &text, const QRectF &box, double points, QFont::Weight weight,
          const QColor &color, PdfText::Align align = PdfText::Align::Left, double lineOffset = 0);
void hairline(Page &page, double y);

double headerBand(Page &page, const InvoicePDFData &data, double y);
double accentBar(Page &page, double y, const QColor &color);
double title(Page &page, const InvoicePDFData &data, double y);
double threeColumnBlock(Page &page, const InvoicePDFData &data, double y);
double lineItems(Page &page, const InvoicePDFData &data, double y);
double totals(Page &page, const InvoicePDFData &data, double y);
void footer(Page &page);

}
