#pragma once

#include "invoicing/PdfPreview.h"
#include "models/InvoiceRow.h"

#include <QPointer>
#include <QStackedWidget>
#include <optional>

class BrandLabel;
class OneLineLabel;
class EmptyStateView;
class InvoiceStatusPill;

// The detail side of the Invoices tab: the selected invoice's header (number,
// client, total, status) over its PDF, a placeholder when the PDF is gone, or a
// prompt when nothing is selected. It only displays. The PDF view is lent to it: the
// pane starts it afresh and gives it back when it goes, never deleting it.
class InvoicePreviewPane : public QStackedWidget
{
    Q_OBJECT
public:
    explicit InvoicePreviewPane(PdfPreview &pdf, QWidget *parent = nullptr);
    ~InvoicePreviewPane() override;

    // Shows the row's status and the PDF it found; none shows the prompt.
    void setRow(const std::optional<InvoiceRow> &row);

    enum class Page { empty, missingPdf, pdf };
    Page page() const;
    QString headerText() const; // "INV-2025-0001 · Acme · $1,200 · Paid March 5, 2025"
    PdfPreview *pdfPreview() const { return m_pdf; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildInvoicePage(PdfPreview &pdf);

    EmptyStateView *m_empty;
    QStackedWidget *m_body;
    EmptyStateView *m_missing;
    QPointer<PdfPreview> m_pdf;
    BrandLabel *m_number;
    OneLineLabel *m_client;
    BrandLabel *m_total;
    InvoiceStatusPill *m_status;
};
