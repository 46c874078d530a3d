/*
 * Lays out the user's own details as one-line fields bound to snapshot members, and leaves loading
 * and saving to PrefsFormPage.
 */
#include "settings/SettingsProfileTab.h"

#include "kit/BrandText.h"
#include "kit/FormSection.h"
#include "settings/SettingsTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QLineEdit>

using Snapshot = PrefsStore::Snapshot;

SettingsProfileTab::SettingsProfileTab(PrefsNotifications &notices, QWidget *parent)
    : PrefsFormPage(notices, parent)
{
    setAccessibleName(QStringLiteral("Profile"));
    auto *you = new FormSection(SettingsTexts::youHeader);
    // The pointer to member decides which value a row edits, so a label and its binding must be
    // changed together; the compiler cannot notice two that are swapped.
    you->addLabeledRow(QStringLiteral("Name"), lineField(&Snapshot::yourName));
    you->addLabeledRow(QStringLiteral("Email"), lineField(&Snapshot::yourEmail));
    you->addLabeledRow(QStringLiteral("Website"), lineField(&Snapshot::yourSite));
    you->addLabeledRow(QStringLiteral("Location"), lineField(&Snapshot::yourLoc));
    addBlock(you);

    auto *note = new FormSection;
    note->addRow(new BrandText(SettingsTexts::profileNote, BrandFont::small(), BrandColor::muted()));
    addBlock(note);
}
