/*
 * Builds the client form and keeps a profile in step with what is typed. Each optional text field
 * is tied to its profile member by a member pointer, so one handler in lineField and one in editor
 * serve them all. The name is not part of the profile: it stays in its line edit, is read through
 * nameDraft and has its own signal. Loading fills the widgets without emitting edit signals, which
 * takes a guard flag for the multi-line editors.
 */
#include "clients/ClientProfileForm.h"

#include "clients/ClientColorGrid.h"
#include "clients/ClientSheetTexts.h"
#include "kit/BrandLabel.h"
#include "kit/FormHintLine.h"
#include "kit/FormSectionLabel.h"
#include "kit/RoundedBox.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Empty text becomes an absent value, while a single space is kept as it is, since nothing is
// trimmed.
std::optional<QString> bound(const QString &typed)
{
    return typed.isEmpty() ? std::nullopt : std::optional<QString>(typed);
}

} // namespace

ClientProfileForm::ClientProfileForm(const Options &options, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);

    QVBoxLayout *name = section(QStringLiteral("Name"), 6);
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(QStringLiteral("Client name"));
    m_name->setAccessibleName(QStringLiteral("Client name"));
    // textEdited fires for user edits but not for setText, so load can fill this field without a
    // signal.
    connect(m_name, &QLineEdit::textEdited, this, &ClientProfileForm::nameEdited);
    name->addWidget(m_name);
    m_nameHint = new FormHintLine(QString(), this);
    m_nameHint->hide();
    name->addWidget(m_nameHint);

    QVBoxLayout *color = section(QStringLiteral("Color"), 8);
    m_colors = new ClientColorGrid(options.offersColorReset, this);
    // The grid emits this for the user's choices, including a reset, which arrives as an absent
    // colour.
    connect(m_colors, &ClientColorGrid::colorChosen, this, [this](const std::optional<QString> &chosen) {
        m_profile.color = chosen;
        Q_EMIT profileEdited();
    });
    color->addWidget(m_colors);

    QVBoxLayout *contact = section(QStringLiteral("Contact"), 8);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(10);
    const auto captioned = [this, columns](const QString &caption, QLineEdit *field) {
        auto *stack = new QVBoxLayout;
        stack->setSpacing(4);
        stack->addWidget(new BrandLabel(caption, BrandFont::small(), BrandColor::muted(), this));
        stack->addWidget(field);
        columns->addLayout(stack, 1);
    };
    m_contactName = lineField(QStringLiteral("Jordan Lee"), &ClientProfile::contactName, QStringLiteral("Contact name"));
    m_contactEmail = lineField(QStringLiteral("jordan@example.com"), &ClientProfile::contactEmail,
                               QStringLiteral("Contact email"));
    captioned(QStringLiteral("Name"), m_contactName);
    captioned(QStringLiteral("Email"), m_contactEmail);
    contact->addLayout(columns);

    m_address = editor(70, 90, &ClientProfile::address, QStringLiteral("Address"));
    // The editor sits inside a rounded box, so its parent, not the editor itself, goes into the
    // section.
    section(QStringLiteral("Address"), 6)->addWidget(m_address->parentWidget());

    m_businessType = lineField(options.businessTypePlaceholder, &ClientProfile::businessType,
                               QStringLiteral("Business type"));
    section(QStringLiteral("Business type"), 6)->addWidget(m_businessType);

    m_notes = editor(90, 140, &ClientProfile::notes, QStringLiteral("Notes"));
    section(QStringLiteral("Notes"), 6)->addWidget(m_notes->parentWidget());

    column->addWidget(new FormHintLine(ClientSheetTexts::preloadNote(), this));
}

// Appends to the form's main column, so the order of calls is the order on screen. The column
// layout must already be installed, and the cast requires it to be a QVBoxLayout.
QVBoxLayout *ClientProfileForm::section(const QString &caption, int spacing)
{
    auto *stack = new QVBoxLayout;
    stack->setSpacing(spacing);
    stack->addWidget(new FormSectionLabel(caption, this));
    static_cast<QVBoxLayout *>(layout())->addLayout(stack);
    return stack;
}

// Creates the field but does not place it; the caller adds it to a layout.
QLineEdit *ClientProfileForm::lineField(const QString &placeholder, std::optional<QString> ClientProfile::*field,
                                        const QString &accessibleName)
{
    auto *edit = new QLineEdit(this);
    edit->setPlaceholderText(placeholder);
    edit->setAccessibleName(accessibleName);
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) {
        m_profile.*field = bound(text);
        Q_EMIT profileEdited();
    });
    return edit;
}

// Returns the editor, whose parent is the box that the caller must place.
QPlainTextEdit *ClientProfileForm::editor(int minHeight, int maxHeight, std::optional<QString> ClientProfile::*field,
                                          const QString &accessibleName)
{
    // Has no parent yet; adding it to the box's layout below hands ownership to the box.
    auto *edit = new QPlainTextEdit;
    // A rounded panel2 box with the editor inset 6 px; the editor draws no background.
    auto *box = new RoundedBox(6, BrandColor::panel2(), std::nullopt, this);
    auto *inset = new QVBoxLayout(box);
    inset->setContentsMargins(6, 6, 6, 6);
    inset->addWidget(edit);
    // The limits apply to the box, insets included: a maximum of 90 leaves at most 78 px for the
    // editor.
    box->setMinimumHeight(minHeight);
    box->setMaximumHeight(maxHeight);
    edit->setFont(BrandFont::body());
    edit->setFrameShape(QFrame::NoFrame);
    // Tab moves to the next field instead of typing a tab character.
    edit->setTabChangesFocus(true);
    edit->setAccessibleName(accessibleName);
    edit->viewport()->setAutoFillBackground(false);
    QPalette clear = edit->palette();
    // The base colour would otherwise be painted over the box's own fill.
    clear.setColor(QPalette::Base, Qt::transparent);
    edit->setPalette(clear);
    // Unlike textEdited on a line edit, textChanged also fires when code sets the text, hence the
    // m_loading test.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, field] {
        if (m_loading)
            return;
        m_profile.*field = bound(edit->toPlainText());
        Q_EMIT profileEdited();
    });
    return edit;
}

void ClientProfileForm::load(const QString &name, const ClientProfile &profile)
{
    m_loading = true;
    // Stored whole, so values stay exactly as given: a stored empty string is not turned into an
    // absent one, as it would be if the handlers ran during loading.
    m_profile = profile;
    m_name->setText(name);
    m_colors->setColor(profile.color);
    m_contactName->setText(profile.contactName.value_or(QString()));
    m_contactEmail->setText(profile.contactEmail.value_or(QString()));
    m_address->setPlainText(profile.address.value_or(QString()));
    m_businessType->setText(profile.businessType.value_or(QString()));
    m_notes->setPlainText(profile.notes.value_or(QString()));
    // Cleared only after both editors are filled; if it stayed set, later typing in them would not
    // reach the profile.
    m_loading = false;
}

QString ClientProfileForm::nameDraft() const
{
    return m_name->text();
}

void ClientProfileForm::setNameHint(const std::optional<Hint> &hint)
{
    m_nameHint->setVisible(hint.has_value());
    // The old symbol and text remain in the hidden line and are replaced by the next hint.
    if (!hint)
        return;
    m_nameHint->setSymbol(hint->symbol, hint->warning ? BrandLabel::steady(BrandColor::red()) : BrandColor::hint());
    m_nameHint->setText(hint->text);
}

std::optional<QString> ClientProfileForm::nameHintText() const
{
    // isHidden reports the line's own state, so a hint set before the form is on screen is still
    // returned; isVisible would be false then.
    return m_nameHint->isHidden() ? std::nullopt : std::optional<QString>(m_nameHint->text());
}
