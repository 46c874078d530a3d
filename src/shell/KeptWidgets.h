#pragma once

class PdfPreview;

// Widgets kept for the process's life and lent to each new screen that shows them:
// Qt leaves part of every QPdfView it builds behind, so the Invoices tab's preview is
// built once, not on every visit, and lives until the process ends.
namespace KeptWidgets {
// Built on first ask; without a parent while no screen holds it.
PdfPreview &pdfPreview();
}
