// The editor's form: fields, the keyword callout and the footer.
#include "projects/ProjectEditSheet.h"

#include "kit/ComboBoxAccessible.h"
#include "kit/MenuTypeAhead.h"
#include "kit/BorderlessButton.h"
#include "kit/BrandLabel.h"
#include "kit/FailureLine.h"
#include "kit/NameComboBox.h"
#include "kit/RoundedBox.h"
#include "kit/SheetButton.h"
#include "kit/SymbolGlyph.h"
#include "projects/AmountText.h"
#include "projects/KeywordChipFlow.h"
#include "projects/ProjectEditTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// Shared by the field captions and the keyword caption, so that both look alike. The spacing is
// absolute: it does not scale with the font size.
QFont captionFont()
{
    QFont font = BrandFont::small();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

// A caption above its content, as wide as it is given.
QVBoxLayout *field(QWidget *parent, const QString &caption)
{
    // The layout has no parent yet: the caller must add it to another layout, which then owns it.
    // The caption has to stay the first item, because labelFor() looks for it there.
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(new BrandLabel(caption.toUpper(), captionFont(), BrandColor::hint(), parent));
    return column;
}

// The caption is the control's label for a screen reader too ("labelled by").
void labelFor(QVBoxLayout *field, QWidget *control)
{
    if (auto *caption = qobject_cast<QLabel *>(field->itemAt(0)->widget()))
        caption->setBuddy(control);
}

// Puts two fields side by side at equal width. Both are held to the top, so a date field or a
// message appearing in one column does not shift the other.
QHBoxLayout *pair(QLayout *left, QLayout *right)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    // Alignment is looked up by the layout's place in the row, so it can only be set once the
    // layout has been added.
    row->setAlignment(left, Qt::AlignTop);
    row->setAlignment(right, Qt::AlignTop);
    return row;
}

}

// Builds the scrolling part from top to bottom and fills the member pointers that follow() and
// form() read. Each field gets its starting value before its signal is connected. Otherwise
// follow() would run halfway through and reach fields that are still null.
QWidget *ProjectEditSheet::buildForm()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(18);
    m_title = new BrandLabel(ProjectEditTexts::title(m_input.isNew), BrandFont::h1(), BrandColor::text(), content);
    column->addWidget(m_title);

    QVBoxLayout *name = field(content, QStringLiteral("Name"));
    name->addLayout(nameRow(content));
    column->addLayout(name);

    QVBoxLayout *client = field(content, QStringLiteral("Client"));
    client->addLayout(clientRow(content));
    // Has to wait for clientRow(), which creates the box.
    labelFor(client, m_client);
    QVBoxLayout *status = field(content, QStringLiteral("Status"));
    m_status = new QComboBox(content);
    ComboBoxAccessible::follow(m_status);
    m_status->setAccessibleName(QStringLiteral("Status"));
    labelFor(status, m_status);
    // Each entry carries its status as a number, so selecting and reading back go by that number
    // and not by the position in the list.
    for (const ProjectStatus each : ProjectStatusInfo::allCases)
        m_status->addItem(ProjectEditTexts::statusLabel(each), int(each));
    m_status->setCurrentIndex(m_status->findData(int(m_draft.status)));
    // Connected after the first selection, as follow() needs the date and amount fields made
    // further down.
    connect(m_status, &QComboBox::currentIndexChanged, this, [this] {
        m_draft.status = ProjectStatus(m_status->currentData().toInt());
        follow();
    });
    status->addWidget(m_status);
    column->addLayout(pair(client, status));

    // Tab follows the order the fields are made in, and the two arguments of one call are
    // made in whatever order the compiler likes: each row's fields come one statement apiece.
    QLayout *start = dateField(content, QStringLiteral("Set start"), m_input.project.startDate.has_value(), m_startValue,
                               m_hasStart, m_start);
    // The tick comes from the stored project, the day from the prepared value. With no target
    // stored, a sheet opened on 1 May starts unticked, and ticking the box reveals 15 May.
    QLayout *target = dateField(content, QStringLiteral("Set target"), m_input.project.targetDate.has_value(),
                                m_targetValue, m_hasTarget, m_target);
    column->addLayout(pair(start, target));
    column->addWidget(buildCallout());
    // The field and message pointers are passed by reference, so amountField() sets the members
    // themselves.
    QLayout *price = amountField(content, m_price, m_priceMessage, m_draft.price, QStringLiteral("$"), QString(),
                                 QStringLiteral("Price (optional)"));
    QLayout *hours = amountField(content, m_hours, m_hoursMessage, m_draft.estimatedHours, QString(),
                                 QStringLiteral("h"), QStringLiteral("Estimated hours (optional)"));
    column->addLayout(pair(price, hours));

    QVBoxLayout *notes = field(content, QStringLiteral("Notes"));
    auto *frame = new RoundedBox(6, std::nullopt, BrandColor::border(), content);
    auto *inFrame = new QVBoxLayout(frame);
    // One pixel all round keeps the frame's border visible beside the borderless editor.
    inFrame->setContentsMargins(1, 1, 1, 1);
    m_notes = new QPlainTextEdit(m_draft.notes.value_or(QString()), frame);
    m_notes->setFont(BrandFont::body());
    m_notes->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control instead of typing a tab into the notes.
    m_notes->setTabChangesFocus(true);
    m_notes->setAccessibleName(QStringLiteral("Notes"));
    inFrame->addWidget(m_notes);
    frame->setFixedHeight(70);
    // Writes straight to the draft without follow(), since neither the keywords nor the Save
    // button depends on the notes. Emptied notes are stored as none, while notes holding only
    // spaces are kept as typed.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_notes->toPlainText();
        m_draft.notes = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    });
    notes->addWidget(frame);
    column->addLayout(notes);
    // Takes up spare height, so the fields stay together at the top.
    column->addStretch(1);
    return content;
}

QLayout *ProjectEditSheet::nameRow(QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_name = new QLineEdit(m_draft.name, parent);
    m_name->setPlaceholderText(QStringLiteral("Project name"));
    m_name->setAccessibleName(QStringLiteral("Name"));
    // textChanged also fires for setText(), so a name picked from the menu updates the draft and
    // the keywords just as typing does.
    connect(m_name, &QLineEdit::textChanged, this, &ProjectEditSheet::follow);
    row->addWidget(m_name, 1);
    // With no names to suggest there is no button and no menu: both pointers stay null, and
    // callers of their getters must allow for that.
    if (!m_input.nameSuggestions.isEmpty()) {
        m_nameMenu = new BorderlessButton(QStringLiteral("list.bullet"), QString(), BrandColor::muted(), parent);
        m_nameMenu->setFixedContentWidth(28);
        m_nameMenu->setToolTip(QStringLiteral("Pick from your tracked projects"));
        m_nameMenu->setAccessibleName(QStringLiteral("Pick from your tracked projects"));
        m_nameChoices = new QMenu(m_nameMenu);
        MenuTypeAhead::attach(m_nameChoices);
        // first() must not be asked for more than the list holds, hence the smaller of the two: 55
        // names give 40 entries, 3 names give 3.
        for (const QString &suggestion : m_input.nameSuggestions.first(
                 std::min<qsizetype>(kMaxSuggestions, m_input.nameSuggestions.size()))) {
            // A menu reads a single ampersand as a shortcut mark, so it is doubled for display:
            // "R&D" goes in as "R&&D" and shows as "R&D". The action keeps the plain name for the
            // field.
            QAction *action = m_nameChoices->addAction(QString(suggestion).replace(QLatin1Char('&'), QStringLiteral("&&")));
            connect(action, &QAction::triggered, this, [this, suggestion] { m_name->setText(suggestion); });
        }
        // popup() expects screen coordinates, so the button's lower left corner is converted
        // first.
        connect(m_nameMenu, &QAbstractButton::clicked, this,
                [this] { m_nameChoices->popup(m_nameMenu->mapToGlobal(QPoint(0, m_nameMenu->height()))); });
        row->addWidget(m_nameMenu);
    }
    return row;
}

QLayout *ProjectEditSheet::clientRow(QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_client = new NameComboBox(parent);
    m_client->setAccessibleName(QStringLiteral("Client"));
    fillClients();
    connect(m_client, &QComboBox::currentIndexChanged, this, [this] {
        // The "None" entry carries an empty string, which the draft stores as no client at all.
        const QString client = m_client->currentData().toString();
        m_draft.clientName = client.isEmpty() ? std::nullopt : std::optional<QString>(client);
        follow();
    });
    row->addWidget(m_client, 1);
    m_newClient = new BorderlessButton(QStringLiteral("plus"), QString(), BrandColor::muted(), parent);
    m_newClient->setFixedContentWidth(28);
    m_newClient->setToolTip(QStringLiteral("Create a new client"));
    m_newClient->setAccessibleName(QStringLiteral("Create a new client"));
    // Passes the current list, which includes clients added since the sheet opened. The new name
    // comes back through addClient(), which also selects it. That function holds a plain pointer
    // to this sheet and must not be called after the sheet is gone.
    connect(m_newClient, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.onNewClient)
            m_callbacks.onNewClient(this, m_clients, [this](const QString &name) { addClient(name); });
    });
    row->addWidget(m_newClient);
    return row;
}

// Makes one date column and stores its two controls in the caller's pointers. The toggle's text
// also selects the caption: "Set start" gives the start date, any other text the target date, so
// that wording must match the one in buildForm().
QLayout *ProjectEditSheet::dateField(QWidget *parent, const QString &toggle, bool on, const QDateTime &value,
                                     QCheckBox *&check, QDateEdit *&edit)
{
    QVBoxLayout *column = field(parent, toggle == QStringLiteral("Set start") ? QStringLiteral("Start date")
                                                                             : QStringLiteral("Target date"));
    check = new QCheckBox(toggle, parent);
    check->setFont(BrandFont::caption());
    // Ticked before the connection below, so that the starting state does not call follow() while
    // later fields are missing.
    check->setChecked(on);
    connect(check, &QCheckBox::toggled, this, &ProjectEditSheet::follow);
    column->addWidget(check);
    edit = new QDateEdit(value.date(), parent);
    edit->setCalendarPopup(true);
    edit->setAccessibleName(toggle == QStringLiteral("Set start") ? QStringLiteral("Start date")
                                                                   : QStringLiteral("Target date"));
    connect(edit, &QDateEdit::dateChanged, this, &ProjectEditSheet::follow);
    column->addWidget(edit);
    return column;
}

QLayout *ProjectEditSheet::amountField(QWidget *parent, QLineEdit *&edit, BrandLabel *&message,
                                       const std::optional<double> &value, const QString &prefix,
                                       const QString &suffix, const QString &accessibleName)
{
    QVBoxLayout *column = field(parent, accessibleName);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    if (!prefix.isEmpty())
        row->addWidget(new BrandLabel(prefix, BrandFont::body(), BrandColor::muted(), parent));
    // A missing amount leaves the field empty. The 0 shown there is only a placeholder and is
    // never read as a value.
    edit = new QLineEdit(value ? AmountText::format(*value) : QString(), parent);
    edit->setPlaceholderText(QStringLiteral("0"));
    edit->setAccessibleName(accessibleName);
    // Compared after the new field is stored, so only the price call matches m_price. The
    // reference names a member of the sheet, so the handler below can go on using it after this
    // function returns.
    bool &edited = edit == m_price ? m_priceEdited : m_hoursEdited;
    // textEdited fires for the user's typing but not for setText(). Once set, the flag stays set,
    // even if the old text is typed back.
    connect(edit, &QLineEdit::textEdited, this, [this, &edited] {
        edited = true;
        follow();
    });
    row->addWidget(edit, 1);
    if (!suffix.isEmpty())
        row->addWidget(new BrandLabel(suffix, BrandFont::body(), BrandColor::muted(), parent));
    column->addLayout(row);
    message = new BrandLabel(ProjectEditTexts::numberTooLarge(), BrandFont::small(),
                             BrandLabel::steady(BrandColor::red()), parent);
    // A hidden widget takes no room in the layout; follow() shows the message when the number is
    // too large.
    message->hide();
    column->addWidget(message);
    return column;
}

QWidget *ProjectEditSheet::buildCallout()
{
    // The sheet is only the first parent: adding the callout to the form's column moves it into
    // the scrolling content.
    auto *callout = new RoundedBox(8, BrandColor::tintAmber(), BrandColor::border(), this);
    auto *column = new QVBoxLayout(callout);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(new SymbolGlyph(QStringLiteral("wand.and.stars"), 14, BrandLabel::steady(BrandColor::amber()),
                                       callout));
    heading->addWidget(new BrandLabel(ProjectEditTexts::calloutTitle(), BrandFont::bodyBold(), BrandColor::text(),
                                      callout), 1);
    column->addLayout(heading);

    auto *explanation = new BrandLabel(ProjectEditTexts::calloutExplanation(), BrandFont::caption(), BrandColor::muted(),
                                       callout);
    explanation->setMarkup(WrappedText::Markup::strongSpans);
    explanation->setWordWrap(true);
    column->addWidget(explanation);

    // The caption and the chips share one widget, so follow() can hide both with a single call
    // when there are no keywords.
    m_keywordBlock = new QWidget(callout);
    auto *keywords = new QVBoxLayout(m_keywordBlock);
    keywords->setContentsMargins(0, 0, 0, 0);
    keywords->setSpacing(5);
    keywords->addWidget(new BrandLabel(ProjectEditTexts::keywordsCaption(), captionFont(), BrandColor::hint(),
                                       m_keywordBlock));
    m_chips = new KeywordChipFlow(m_keywordBlock);
    keywords->addWidget(m_chips);
    column->addWidget(m_keywordBlock);

    // A widget of its own for the same reason: the symbol and its text appear and disappear
    // together.
    m_warning = new QWidget(callout);
    auto *warning = new QHBoxLayout(m_warning);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->setSpacing(5);
    auto *symbol = new SymbolGlyph(QStringLiteral("exclamationmark.triangle.fill"), 11,
                                   BrandLabel::steady(BrandColor::amber()), m_warning);
    // Held to the top, so the symbol stays beside the first line when the text wraps.
    warning->addWidget(symbol, 0, Qt::AlignTop);
    auto *text = new BrandLabel(ProjectEditTexts::fewKeywordsWarning(), BrandFont::caption(), BrandColor::muted(),
                                m_warning);
    text->setWordWrap(true);
    warning->addWidget(text, 1);
    column->addWidget(m_warning);
    return callout;
}

QWidget *ProjectEditSheet::buildFooter()
{
    // Must sit directly in the sheet, because paintEvent() uses its geometry to place the band
    // behind it.
    m_footer = new QWidget(this);
    auto *row = new QHBoxLayout(m_footer);
    row->setContentsMargins(20, 14, 20, 14);
    // A new project gets no Delete button, and m_delete stays null.
    if (!m_input.isNew) {
        m_delete = new SheetButton(QStringLiteral("Delete"), SheetButton::Kind::Destructive, m_footer);
        m_delete->setSymbol(QStringLiteral("trash"));
        connect(m_delete, &QPushButton::clicked, this, &ProjectEditSheet::deleteProject);
        row->addWidget(m_delete);
    }
    m_failure = new FailureLine(m_footer);
    // Stretches over the middle, which keeps Cancel and Save at the right edge.
    row->addWidget(m_failure, 1);
    row->addStretch(0);
    m_cancel = new SheetButton(QStringLiteral("Cancel"), SheetButton::Kind::Plain, m_footer);
    // Closes the sheet without calling a callback, so the draft is simply dropped.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_cancel);
    m_save = new SheetButton(QStringLiteral("Save"), SheetButton::Kind::Prominent, m_footer);
    // Dark text in both appearances: the amber fill does not change with them.
    m_save->setTint(BrandColor::amber(), BrandColor::text().light());
    // Marks Save as the default button; the Return key itself is handled in keyPressEvent().
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &ProjectEditSheet::save);
    row->addWidget(m_save);
    return m_footer;
}
