#pragma once

#include "data/InvoiceRecord.h"

#include <QStackedWidget>
#include <optional>

class BrandLabel;
class OneLineLabel;
class EmptyStateView;
class InvoiceStatusPill;
class PdfPreview;

// The detail side of the Invoices tab: the selected invoice's header (number,
// client, total, status) over its PDF, a placeholder when the PDF is gone, or a
// prompt when nothing is selected. It only displays.
class InvoicePreviewPane : public QStackedWidget
{
    Q_OBJECT
public:
    explicit InvoicePreviewPane(QWidget *parent = nullptr);

    // Works the status out afresh and looks for the PDF on disk again.
    void setRecord(const std::optional<InvoiceRecord> &record);

    enum class Page { empty, missingPdf, pdf };
    Page page() const;
    QString headerText() const; // "INV-2025-0001 · Acme · $1,200 · Paid March 5, 2025"
    PdfPreview *pdfPreview() const { return m_pdf; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildInvoicePage();

    EmptyStateView *m_empty;
    QStackedWidget *m_body;
    EmptyStateView *m_missing;
    PdfPreview *m_pdf;
    BrandLabel *m_number;
    OneLineLabel *m_client;
    BrandLabel *m_total;
    InvoiceStatusPill *m_status;
};
