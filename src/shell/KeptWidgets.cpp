#include "shell/KeptWidgets.h"

#include "invoicing/PdfPreview.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<PdfPreview> &kept()
{
    static QPointer<PdfPreview> preview;
    return preview;
}

// Run by the application object's destructor before any widget of Qt's goes; a
// screen still holding the preview then has deleted it already.
void dropKept()
{
    delete kept().data();
}

} // namespace

PdfPreview &KeptWidgets::pdfPreview()
{
    if (!kept()) {
        kept() = new PdfPreview;
        qAddPostRoutine(dropKept);
    }
    return *kept();
}
