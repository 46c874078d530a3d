#pragma once

#include "pdf/InvoicePDFData.h"
#include "pdf/PdfText.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

// The one-page US Letter invoice. Lengths are PDF points with y measured down from
// the top edge; content runs from x 50 to x 562.
namespace PDFInvoiceGenerator {

inline constexpr double kPageWidth = 612;
inline constexpr double kPageHeight = 792;
inline constexpr double kFooterTop = 762;

QColor defaultAccent(); // the brand amber
QColor textColor();
QColor mutedColor();
QColor lightLine();

// Everything the page shows, in drawing order within each kind.
struct Page
{
    struct Fill
    {
        QRectF rect;
        QColor color;
    };
    QList<Fill> fills;
    QList<double> hairlines; // y of each rule across the content width
    QList<PdfText::Placed> texts;
};

Page layout(const InvoicePDFData &data);

// Writes the page to `path`, replacing a file there only once the whole PDF is
// written. False, with no file left behind and an earlier file untouched, when
// anything fails.
bool render(const InvoicePDFData &data, const QString &path);

// To the cent, a half cent away from zero: every amount an invoice shows is rounded
// so, and its subtotal, tax and total then add up as printed.
double roundedToCents(double value);
// The amount with "," grouping, "." decimals and exactly two fraction digits in
// every locale (the figures on screen follow the same rule), without "$"; rounded
// as roundedToCents() does.
QString formatMoney(double value);
// "1h 30m": whole hours and minutes, seconds dropped, hours never wrap.
QString quantityText(qint64 seconds);
// "8.25%  $41.25", or "0%" when there is no positive tax.
QString taxText(double taxPct, double taxAmount);
// "Invoice generated using " and the product's host name.
QString footerText();

}
