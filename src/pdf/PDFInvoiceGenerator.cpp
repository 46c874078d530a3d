/*
 * Turns invoice data into a PDF file: the page is laid out in full first, then painted inside the
 * atomic write, so a failure while painting leaves an existing file alone.
 */
#include "pdf/PDFInvoiceGenerator.h"

#include "platform/AppInfo.h"
#include "platform/AtomicFile.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

namespace PDFInvoiceGenerator {

namespace {

void paint(QPainter &painter, const Page &page)
{
    // Fills go first so that rules and text land on top of them.
    for (const Page::Fill &fill : page.fills)
        painter.fillRect(fill.rect, fill.color);
    painter.setPen(QPen(lightLine(), 0.5));
    for (double y : page.hairlines)
        painter.drawLine(QPointF(50, y), QPointF(562, y));
    for (const PdfText::Placed &text : page.texts) {
        // Blank lines of a wrapped block arrive here as empty texts.
        if (text.text.isEmpty())
            continue;
        painter.setFont(text.font);
        painter.setPen(text.color);
        painter.drawText(text.baseline, text.text);
    }
}

} // namespace

bool render(const InvoicePDFData &data, const QString &path)
{
    const Page page = layout(data);
    return AtomicFile::writeWith(path, [&page](QIODevice &device) {
        QPdfWriter writer(&device);
        writer.setCreator(AppInfo::displayName());
        writer.setResolution(72); // one device unit is one point
        if (!writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                              QMarginsF(0, 0, 0, 0), QPageLayout::Point)))
            return false;
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        paint(painter, page);
        // Ending the painter completes the PDF, so its result decides whether the new file may
        // replace the old one.
        return painter.end();
    });
}

}
