/*
 * Creates a client from a typed name and an optional profile. Edits in the form run follow(),
 * which shows what check() makes of the name; act() checks again and writes name and profile
 * together. When that write fails after changing files, clientExists() records the name in
 * m_created. From then on the sheet is in a second state: the name is locked, the button stays
 * enabled, and act() goes straight to finishProfile().
 */
#include "clients/NewClientSheet.h"

#include "clients/ClientProfileForm.h"
#include "clients/ClientSheetTexts.h"
#include "data/ClientProfilesStore.h"
#include "data/ClientsStore.h"
#include "models/ClientEditAction.h"
#include "kit/BrandLabel.h"
#include "kit/SymbolGlyph.h"
#include "style/BrandColor.h"
#include "style/BrandHex.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {
SheetFrame::Look look()
{
    SheetFrame::Look look;
    look.size = QSize(520, 700);
    look.symbol = QStringLiteral("person.crop.circle.badge.plus");
    look.title = ClientSheetTexts::newTitle();
    look.subtitle = ClientSheetTexts::newSubtitle();
    look.actionTitle = QStringLiteral("Create");
    return look;
}
} // namespace

NewClientSheet::NewClientSheet(const QStringList &existingClientNames, OnCreated onCreated, QWidget *parent)
    : SheetFrame(look(), parent), m_existing(existingClientNames), m_onCreated(std::move(onCreated))
{
    setWindowModality(Qt::WindowModal);
    headerSymbol()->setFixedSize(28, 28);
    m_form = new ClientProfileForm({QStringLiteral("e.g. LLC, non-profit, ad agency, production co."), false}, this);
    body()->addWidget(m_form);
    connect(m_form, &ClientProfileForm::nameEdited, this, &NewClientSheet::follow);
    connect(m_form, &ClientProfileForm::profileEdited, this, &NewClientSheet::follow);
    // The signals report edits, so this call is what sets the title and disables the button for
    // the still empty name.
    follow();
    // Typing starts in the name, the field that decides whether the sheet can save.
    m_form->nameField()->setFocus();
}

// With Acme in the list, " Acme " trims to a duplicate: saving is blocked and the hint names Acme.
// An empty draft is blocked as well but gets no hint, and the title stays the default one.
NewClientSheet::Check NewClientSheet::check(const QString &nameDraft, const QStringList &existingClientNames)
{
    Check result;
    result.trimmedName = ClientSheetTexts::trimmedName(nameDraft);
    const bool duplicate = ClientSheetTexts::listed(result.trimmedName, existingClientNames);
    result.canSave = !result.trimmedName.isEmpty() && !duplicate;
    if (duplicate)
        result.duplicateHint = ClientSheetTexts::duplicateHint(result.trimmedName);
    result.title = result.trimmedName.isEmpty() ? ClientSheetTexts::newTitle() : result.trimmedName;
    return result;
}

void NewClientSheet::follow()
{
    const Check now = check(m_form->nameDraft(), m_existing);
    setTitle(now.title);
    // Once the client exists the name check no longer decides: the button has to stay usable for
    // retrying the profile, and a duplicate hint would be about the sheet's own client.
    setActionEnabled(m_created || now.canSave);
    if (now.duplicateHint && !m_created)
        m_form->setNameHint(ClientProfileForm::Hint{QStringLiteral("exclamationmark.triangle.fill"), true, *now.duplicateHint});
    else
        m_form->setNameHint(std::nullopt);
    const std::optional<QColor> chosen = colorFromBrandHex(m_form->profile().color.value_or(QString()));
    headerSymbol()->setSymbol(headerSymbol()->symbol(),
                              BrandLabel::steady(chosen.value_or(BrandColor::amber())));
}

void NewClientSheet::act()
{
    if (m_created) {
        finishProfile(*m_created);
        return;
    }
    const Check now = check(m_form->nameDraft(), m_existing);
    if (!now.canSave)
        return;
    clearFailure();
    // The client and its profile are written together: never one without the other.
    const ClientEditAction::Outcome created = ClientEditAction::create(now.trimmedName, m_form->profile());
    // A failure that changed no files leaves m_created unset, so the next press tries the whole
    // creation again with whatever is typed by then.
    if (created.kind != ClientEditAction::Outcome::Kind::saved) {
        if (created.changedFiles)
            clientExists(now.trimmedName);
        showFailure(created.message);
        return;
    }
    // The callback may be empty, and calling an empty std::function throws.
    if (m_onCreated)
        m_onCreated(now.trimmedName);
    accept();
}

void NewClientSheet::clientExists(const QString &name)
{
    // Must be set before follow(), which reads it. The owner is told here because finishProfile()
    // does not call the callback, so a later successful retry does not report the client twice.
    m_created = name;
    if (m_onCreated)
        m_onCreated(name);
    // The client exists: its name can no longer change here.
    m_form->nameField()->setReadOnly(true);
    follow();
}

void NewClientSheet::finishProfile(const QString &name)
{
    // An empty profile needs no write and counts as saved. Otherwise the form is read afresh, so
    // changes made since the failed attempt are included.
    const bool profileSaved = m_form->profile() == ClientProfile::empty()
        || ClientProfilesStore::put(name, m_form->profile()) == ClientProfilesStore::PutResult::saved;
    if (!profileSaved) {
        showFailure(ClientSheetTexts::profileNotSaved());
        follow();
        return;
    }
    accept();
}
