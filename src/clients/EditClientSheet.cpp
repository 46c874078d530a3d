#include "clients/EditClientSheet.h"

#include "clients/ClientProfileForm.h"
#include "clients/ClientSheetTexts.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "data/FileTrouble.h"
#include "kit/BrandLabel.h"
#include "kit/SymbolGlyph.h"
#include "style/BrandColor.h"
#include "style/BrandHex.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {
SheetFrame::Look look(const QString &name)
{
    SheetFrame::Look look;
    look.size = QSize(520, 700);
    look.symbol = QStringLiteral("person.crop.circle.fill");
    look.title = name;
    look.subtitle = ClientSheetTexts::editSubtitle();
    look.actionTitle = QStringLiteral("Save");
    return look;
}
} // namespace

EditClientSheet::EditClientSheet(const QString &originalName, const QStringList &otherClientNames, OnSaved onSaved,
                                 QWidget *parent)
    : SheetFrame(look(originalName), parent), m_original(originalName), m_others(otherClientNames),
      m_onSaved(std::move(onSaved))
{
    setWindowModality(Qt::WindowModal);
    headerSymbol()->setFixedSize(28, 28);
    m_form = new ClientProfileForm({QStringLiteral("e.g. Ad agency, production company, brand\u2026"), true}, this);
    body()->addWidget(m_form);
    m_form->load(originalName, ClientProfilesStore::loadAll().value(originalName, ClientProfile::empty()));
    connect(m_form, &ClientProfileForm::nameEdited, this, &EditClientSheet::follow);
    connect(m_form, &ClientProfileForm::profileEdited, this, &EditClientSheet::follow);
    follow();
    // Typing starts in the name, the field that decides whether the sheet can save.
    m_form->nameField()->setFocus();
}

EditClientSheet::Check EditClientSheet::check(const QString &nameDraft, const QString &originalName,
                                              const QStringList &otherClientNames)
{
    Check result;
    result.trimmedName = ClientSheetTexts::trimmedName(nameDraft);
    const bool unchanged = ClientSheetTexts::sameName(result.trimmedName, originalName);
    result.renames = !unchanged && !result.trimmedName.isEmpty();
    const bool clashes = !unchanged && ClientSheetTexts::listed(result.trimmedName, otherClientNames);
    result.canSave = !result.trimmedName.isEmpty() && !clashes;
    if (result.trimmedName.isEmpty())
        result.hint = Check::Hint::empty;
    else if (clashes)
        result.hint = Check::Hint::clash;
    else if (result.renames)
        result.hint = Check::Hint::rename;
    result.title = result.renames ? result.trimmedName : originalName;
    return result;
}

void EditClientSheet::follow()
{
    const Check now = check(m_form->nameDraft(), m_original, m_others);
    setTitle(now.title);
    setActionEnabled(now.canSave);
    const QString warning = QStringLiteral("exclamationmark.triangle.fill");
    switch (now.hint) {
    case Check::Hint::none: m_form->setNameHint(std::nullopt); break;
    case Check::Hint::empty: m_form->setNameHint(ClientProfileForm::Hint{warning, true, ClientSheetTexts::emptyName()}); break;
    case Check::Hint::clash:
        m_form->setNameHint(ClientProfileForm::Hint{warning, true, ClientSheetTexts::duplicateHint(now.trimmedName)});
        break;
    case Check::Hint::rename:
        m_form->setNameHint(ClientProfileForm::Hint{QStringLiteral("info.circle"), false, ClientSheetTexts::renameNotice()});
        break;
    }
    const std::optional<QColor> chosen = colorFromBrandHex(m_form->profile().color.value_or(QString()));
    headerSymbol()->setSymbol(headerSymbol()->symbol(), BrandLabel::steady(chosen.value_or(BrandColor::amber())));
}

void EditClientSheet::act()
{
    const Check now = check(m_form->nameDraft(), m_original, m_others);
    if (!now.canSave)
        return;
    clearFailure();
    if (!now.renames) {
        // Stored under a name that is no longer a client, the profile would pass to
        // the next client created with that name.
        const QString refusal = missingClient();
        if (!refusal.isEmpty()) {
            showFailure(refusal);
            return;
        }
        saveProfile(m_original, false);
        return;
    }
    const ClientsStore::RenameResult result = ClientsStore::renameClient(m_original, now.trimmedName);
    switch (result) {
    case ClientsStore::RenameResult::renamed:
    case ClientsStore::RenameResult::unchanged:
        m_original = now.trimmedName;
        follow();
        saveProfile(m_original, result == ClientsStore::RenameResult::renamed);
        return;
    case ClientsStore::RenameResult::cascadeFailed:
        // The client list already carries the new name: from now on the sheet edits
        // that client, so another Save stores the profile instead of looking for the
        // old name.
        m_leftBehind = m_original;
        m_original = now.trimmedName;
        follow();
        if (m_onSaved)
            m_onSaved();
        break;
    default: break;
    }
    showFailure(ClientsStore::message(result));
}

QString EditClientSheet::missingClient() const
{
    const std::optional<NameLists> clients = ClientsStore::read();
    if (!clients)
        return FileTrouble::nothingChanged(kClientsFileName);
    return clients->contains(m_original) ? QString() : ClientSheetTexts::clientGone(m_original);
}

ClientProfilesStore::PutResult EditClientSheet::storeProfile(const QString &name)
{
    if (!m_leftBehind)
        return ClientProfilesStore::put(name, m_form->profile());
    // A rename that stopped half-way may have left the profile under the old name.
    std::optional<ClientProfiles> profiles = ClientProfilesStore::read();
    if (!profiles)
        return ClientProfilesStore::PutResult::unreadable;
    if (!ClientsStore::loadAll().contains(*m_leftBehind))
        profiles->remove(*m_leftBehind);
    profiles->insert(name, m_form->profile());
    if (!ClientProfilesStore::saveAll(*profiles))
        return ClientProfilesStore::PutResult::writeFailed;
    m_leftBehind.reset();
    return ClientProfilesStore::PutResult::saved;
}

void EditClientSheet::saveProfile(const QString &name, bool renamed)
{
    const ClientProfilesStore::PutResult put = storeProfile(name);
    if (put == ClientProfilesStore::PutResult::saved) {
        if (m_onSaved)
            m_onSaved();
        accept();
        return;
    }
    if (renamed) {
        if (m_onSaved)
            m_onSaved();
        showFailure(ClientSheetTexts::renamedProfileNotSaved());
    } else {
        showFailure(put == ClientProfilesStore::PutResult::unreadable
                        ? FileTrouble::nothingChanged(kClientProfilesFileName)
                        : ClientsStore::message(ClientsStore::CreateResult::saveFailed));
    }
}
