/*
 * Lays out the client and invoice fields and binds each to a snapshot member; loading, saving and
 * refilling are all left to PrefsFormPage. There are no handlers here, so adding a field takes one
 * more row whose control comes from lineField or textEditor.
 */
#include "settings/SettingsInvoiceDefaultsTab.h"

#include "kit/BrandText.h"
#include "kit/FormSection.h"
#include "settings/SettingsTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QLineEdit>

using Snapshot = PrefsStore::Snapshot;

namespace {
// Upper limits for the two editors' heights; longer text scrolls inside the box.
constexpr int kAddressMaxHeight = 80;
constexpr int kNotesMaxHeight = 100;
}

SettingsInvoiceDefaultsTab::SettingsInvoiceDefaultsTab(PrefsNotifications &notices, QWidget *parent)
    : PrefsFormPage(notices, parent)
{
    setAccessibleName(QStringLiteral("Invoice Defaults"));
    auto *client = new FormSection(SettingsTexts::defaultClientHeader);
    client->addLabeledRow(QStringLiteral("Client name"), lineField(&Snapshot::clientName));
    client->addLabeledRow(QStringLiteral("Client email"), lineField(&Snapshot::clientEmail));
    // One string serves as both the visible label and the editor's name, so the two cannot drift
    // apart.
    const QString address = QStringLiteral("Client address");
    client->addLabeledRow(address, textEditor(&Snapshot::clientAddr, kAddressMaxHeight, address), Qt::AlignTop);
    addBlock(client);

    auto *defaults = new FormSection(SettingsTexts::defaultsHeader);
    // The terms live in the snapshot's dueDate member, which holds text such as "Net 15" rather
    // than a calendar date.
    defaults->addLabeledRow(QStringLiteral("Payment terms"), lineField(&Snapshot::dueDate));
    defaults->addLabeledRow(QStringLiteral("Tax %"), lineField(&Snapshot::tax));
    const QString notes = QStringLiteral("Notes");
    defaults->addLabeledRow(notes, textEditor(&Snapshot::notes, kNotesMaxHeight, notes), Qt::AlignTop);
    addBlock(defaults);

    auto *note = new FormSection;
    note->addRow(new BrandText(SettingsTexts::invoiceDefaultsNote, BrandFont::small(), BrandColor::muted()));
    addBlock(note);
}
