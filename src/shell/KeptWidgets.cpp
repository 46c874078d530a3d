#include "shell/KeptWidgets.h"

#include "invoicing/PdfPreview.h"

PdfPreview &KeptWidgets::pdfPreview()
{
    // Never deleted: Qt gives back only part of a QPdfView when it goes, so the one
    // view lives until the process ends, in reach, instead of being half freed.
    static PdfPreview *const preview = new PdfPreview;
    return *preview;
}
