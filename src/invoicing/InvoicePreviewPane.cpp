/*
 * Shows an invoice through two nested stacks. The outer one switches between the prompt and the
 * invoice page, the inner one between the placeholder and the lent PDF view. Both pages are built
 * once in the constructor; setRow then fills the header, picks the inner page and turns the outer
 * stack last. page() keeps no state of its own but reads the answer back from the two stacks.
 */
#include "invoicing/InvoicePreviewPane.h"

#include "invoicing/InvoiceStatusPill.h"
#include "invoicing/InvoicesTexts.h"
#include "invoicing/PdfPreview.h"
#include "kit/BrandDivider.h"
#include "kit/BrandLabel.h"
#include "kit/OneLineLabel.h"
#include "kit/EmptyStateView.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

// The header row on the panel colour.
class PaneHeader : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), BrandColor::panel().in(this)); }
};

} // namespace

InvoicePreviewPane::InvoicePreviewPane(PdfPreview &pdf, QWidget *parent) : QStackedWidget(parent)
{
    m_empty = new EmptyStateView(QStringLiteral("doc.text"), 36, InvoicesTexts::noSelection(), BrandFont::body(), this);
    addWidget(m_empty);
    addWidget(buildInvoicePage(pdf));
    setCurrentWidget(m_empty);
    setAccessibleName(QStringLiteral("Invoice preview"));
}

InvoicePreviewPane::~InvoicePreviewPane()
{
    // Unless a newer screen has it already.
    if (m_pdf && m_pdf->parentWidget() == m_body) {
        // removeWidget leaves the view a child of m_body, which would delete it along with its
        // other children, so the parent has to be cleared too. This body runs before Qt deletes
        // the child widgets, so m_body still exists here.
        m_body->removeWidget(m_pdf);
        m_pdf->hide();
        m_pdf->setParent(nullptr);
    }
}

QWidget *InvoicePreviewPane::buildInvoicePage(PdfPreview &pdf)
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new PaneHeader(page);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(6);
    m_number = new BrandLabel(QString(), BrandFont::h2(), BrandColor::text(), header);
    auto *dot = new BrandLabel(QStringLiteral("·"), BrandFont::body(), BrandColor::hint(), header);
    m_client = new OneLineLabel(QString(), BrandFont::body(), Ink::of(BrandColor::muted()), header);
    m_total = new BrandLabel(QString(), BrandFont::h2(), BrandColor::text(), header);
    QFont pillFont = BrandFont::caption();
    pillFont.setWeight(QFont::DemiBold);
    m_status = new InvoiceStatusPill(pillFont, QMargins(7, 2, 7, 2), header);
    row->addWidget(m_number, 0, Qt::AlignBaseline);
    row->addWidget(dot);
    // The client takes all the spare width, which pushes total and status to the right edge.
    row->addWidget(m_client, 1);
    row->addWidget(m_total);
    row->addWidget(m_status, 0, Qt::AlignVCenter);
    column->addWidget(header);
    column->addWidget(new BrandDivider(Qt::Horizontal, page));

    m_body = new QStackedWidget(page);
    m_missing = new EmptyStateView(QStringLiteral("doc.text.magnifyingglass"), 36, InvoicesTexts::missingPdf(),
                                   BrandFont::body(), m_body);
    m_missing->setDetail(InvoicesTexts::missingPdfHelp(), 320);
    m_pdf = &pdf;
    m_pdf->reset();
    m_body->addWidget(m_missing);
    // Adding the view makes it a child of this stack and takes it from the parent it had before.
    // The destructor's parent check relies on that to tell whether the view is still here.
    m_body->addWidget(m_pdf);
    column->addWidget(m_body, 1);
    return page;
}

void InvoicePreviewPane::setRow(const std::optional<InvoiceRow> &row)
{
    if (!row) {
        // Header and PDF view keep the previous invoice behind the prompt, so headerText() still
        // returns the old text while page() says empty.
        setCurrentWidget(m_empty);
        return;
    }
    const InvoiceRecord &record = row->record;
    const InvoiceStanding standing = InvoicesTexts::standing(*row);
    m_number->setFullText(InvoicesTexts::number(record));
    m_client->setText(InvoicesTexts::client(record));
    m_total->setFullText(InvoicesTexts::total(record));
    // The label is reused from row to row, so the colour is set in both cases; otherwise an unpaid
    // invoice chosen after a paid one would stay green.
    m_total->setColor(standing == InvoiceStanding::paid ? BrandLabel::steady(BrandColor::green())
                                                       : BrandColor::text());
    m_status->set(InvoicesTexts::statusPill(*row), InvoiceStatusPill::tint(standing));
    if (row->pdf) {
        m_pdf->show(*row->pdf);
        m_body->setCurrentWidget(m_pdf);
    } else {
        m_body->setCurrentWidget(m_missing);
    }
    // Index 1 is the invoice page because the constructor adds it after the prompt; keep that
    // order.
    setCurrentIndex(1);
}

InvoicePreviewPane::Page InvoicePreviewPane::page() const
{
    // The outer stack is asked first, since the inner one still holds its last page while the
    // prompt is up.
    if (currentWidget() == m_empty)
        return Page::empty;
    return m_body->currentWidget() == m_pdf ? Page::pdf : Page::missingPdf;
}

QString InvoicePreviewPane::headerText() const
{
    return QStringList{m_number->fullText(), m_client->text(), m_total->fullText(), m_status->text()}.join(QStringLiteral(" · "));
}

void InvoicePreviewPane::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), BrandColor::bg().in(this));
}
