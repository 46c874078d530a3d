/*
 * Builds a popup menu whose actions keep what they need in their own closures: a copy of the
 * record, copies of the callbacks and the address of the desktop helper, which must therefore
 * outlive the menu.
 */
#include "invoicing/InvoiceContextMenu.h"

#include "invoicing/InvoicesTexts.h"
#include "models/InvoicesData.h"
#include "platform/DesktopActions.h"

#include <QMenu>

namespace InvoiceContextMenu {

QMenu *build(const InvoiceRow &row, DesktopActions &desktop, const Callbacks &callbacks, QWidget *parent)
{
    const InvoiceRecord &record = row.record;
    auto *menu = new QMenu(parent);
    menu->setAccessibleName(InvoicesTexts::number(record));
    const bool paid = record.isMarkedPaid();
    QAction *mark = menu->addAction(paid ? InvoicesTexts::markUnpaid() : InvoicesTexts::markPaid());
    // Label and callback are picked from the same flag at build time, so a click does what the
    // item says even if the invoice's status changes meanwhile.
    const std::function<void()> markCall = paid ? callbacks.markUnpaid : callbacks.markPaid;
    QObject::connect(mark, &QAction::triggered, menu, [markCall] {
        if (markCall)
            markCall();
    });
    menu->addSeparator();

    // This first lookup decides whether the PDF items are enabled. If the file has gone by the
    // time of the click, the second lookup yields nothing and the click has no effect.
    const bool hasPdf = row.pdf.has_value();
    DesktopActions *desktopActions = &desktop;
    QAction *open = menu->addAction(InvoicesTexts::openPdf());
    open->setEnabled(hasPdf);
    QObject::connect(open, &QAction::triggered, menu, [record, desktopActions] {
        if (const auto path = InvoiceRow::looked(record).pdf)
            desktopActions->openFile(*path);
    });
    QAction *show = menu->addAction(InvoicesTexts::showInFolder());
    show->setEnabled(hasPdf);
    QObject::connect(show, &QAction::triggered, menu, [record, desktopActions] {
        if (const auto path = InvoiceRow::looked(record).pdf)
            desktopActions->showInFolder(*path);
    });
    menu->addSeparator();

    QAction *clear = menu->addAction(InvoicesTexts::clearFromList());
    const std::function<void()> clearCall = callbacks.clearFromList;
    QObject::connect(clear, &QAction::triggered, menu, [clearCall] {
        if (clearCall)
            clearCall();
    });
    return menu;
}

} // namespace InvoiceContextMenu
