#include "invoicing/PdfPreview.h"

#include "style/BrandColor.h"

#include <QPdfDocument>

PdfPreview::PdfPreview(QWidget *parent) : QPdfView(parent), m_document(std::make_unique<QPdfDocument>())
{
    setPageMode(PageMode::MultiPage);
    setZoomMode(ZoomMode::FitToWidth);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setDocument(m_document.get());
    setAccessibleName(QStringLiteral("Invoice PDF"));
    setFocusPolicy(Qt::NoFocus); // a picture of the invoice: nothing in it to act on by key
}

PdfPreview::~PdfPreview()
{
    setDocument(nullptr);
}

void PdfPreview::show(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    ++m_loads;
    m_document->close();
    m_document->load(path);
}

void PdfPreview::reset()
{
    m_path.clear();
    m_document->close();
}

void PdfPreview::paintEvent(QPaintEvent *event)
{
    // The view fills behind its pages with the palette's dark role.
    const QColor background = BrandColor::bg().in(this);
    if (palette().color(QPalette::Dark) != background) {
        QPalette p = palette();
        p.setColor(QPalette::Dark, background);
        setPalette(p);
    }
    QPdfView::paintEvent(event);
}
