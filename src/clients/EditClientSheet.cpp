/*
 * Lets the user change one client's name and profile and save both in one step. Edits in the form
 * run follow(), which puts the name through the pure check() and shows the result in the title,
 * the button, the hint and the header symbol. act() runs the same check again before it saves,
 * then reports changed files to the callback and closes or shows a failure. Both compare against
 * m_original, which moves on when a save has changed the stored name.
 */
#include "clients/EditClientSheet.h"

#include "clients/ClientProfileForm.h"
#include "clients/ClientSheetTexts.h"
#include "data/ClientProfilesStore.h"
#include "kit/BrandLabel.h"
#include "kit/SymbolGlyph.h"
#include "models/ClientEditAction.h"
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
    // A client without a stored profile starts from the empty one. Loading comes before the
    // connections below, so filling in the form does not call follow(); the explicit call after
    // them sets the first state.
    m_form->load(originalName, ClientProfilesStore::loadAll().value(originalName, ClientProfile::empty()));
    connect(m_form, &ClientProfileForm::nameEdited, this, &EditClientSheet::follow);
    connect(m_form, &ClientProfileForm::profileEdited, this, &EditClientSheet::follow);
    follow();
    // Typing starts in the name, the field that decides whether the sheet can save.
    m_form->nameField()->setFocus();
}

// With the stored name Acme, " Acme " trims to the same name: no rename, no hint, saving allowed.
// Beta is a rename if no other client has it; if one does, the hint is clash and saving is
// blocked, though the title still shows Beta. An empty draft blocks saving and keeps the stored
// name as title.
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
    // A missing or unreadable colour falls back to amber, so the symbol is never left without one.
    const std::optional<QColor> chosen = colorFromBrandHex(m_form->profile().color.value_or(QString()));
    headerSymbol()->setSymbol(headerSymbol()->symbol(), BrandLabel::steady(chosen.value_or(BrandColor::amber())));
}

void EditClientSheet::act()
{
    const Check now = check(m_form->nameDraft(), m_original, m_others);
    if (!now.canSave)
        return;
    clearFailure();
    // A name that is merely another spelling of the stored one under sameName() is not a rename,
    // so the stored spelling is passed on.
    const ClientEditAction::Outcome outcome =
        ClientEditAction::save({m_original, now.renames ? now.trimmedName : m_original, m_form->profile()});
    if (outcome.name != m_original) {
        // From now on the sheet edits the client under the name it has on disk.
        m_original = outcome.name;
        // Compared with the new m_original the typed name is no longer a rename, so the title,
        // hint and button must be worked out again.
        follow();
    }
    // Runs before the outcome is sorted, so a save that failed after changing files is reported
    // too. It follows the m_original update, so the callback gets the current name.
    if (outcome.changedFiles && m_onSaved)
        m_onSaved(m_original);
    switch (outcome.kind) {
    case ClientEditAction::Outcome::Kind::saved: accept(); return;
    case ClientEditAction::Outcome::Kind::clientGone: showFailure(ClientSheetTexts::clientGone(m_original)); return;
    case ClientEditAction::Outcome::Kind::failed: showFailure(outcome.message); return;
    }
}
