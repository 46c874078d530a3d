/*
 * Builds the invoice form section by section, keeps it in step with a model, and runs the
 * generation when the action button is pressed. Data goes round in a loop: load() writes the
 * model's form into the fields, an edit calls pull(), which copies the fields back, and refresh()
 * redraws figures, buttons and failure line from the model. act() marks the model as saving, hands
 * a copy of the form to InvoiceGeneration, and closes the sheet only when an invoice was
 * generated. While saving is set, the sheet can be neither cancelled nor started again.
 */
#include "invoicing/InvoiceWizardSheet.h"

#include "invoicing/FileDialogSavePrompt.h"
#include "kit/BrandAlert.h"
#include "kit/BrandLabel.h"
#include "kit/OneLineLabel.h"
#include "kit/FormHintLine.h"
#include "kit/FormSectionLabel.h"
#include "kit/RoundedBox.h"
#include "kit/SheetButton.h"
#include "kit/SymbolGlyph.h"
#include "pdf/PDFInvoiceGenerator.h"
#include "platform/Clock.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

SheetFrame::Look look()
{
    SheetFrame::Look look;
    look.size = QSize(620, 720);
    look.symbol = QStringLiteral("doc.badge.plus");
    look.title = QStringLiteral("Generate Invoice");
    look.actionSymbol = QStringLiteral("doc.badge.plus");
    look.actionTitle = QStringLiteral("Generate Invoice");
    return look;
}

// Uses the PDF generator's own number format with a dollar sign in front, so sums on the sheet are
// formatted by the same code.
QString money(double value)
{
    return QLatin1Char('$') + PDFInvoiceGenerator::formatMoney(value);
}

// A hint token maps to the brand's adaptive hint colour; any other token carries its own RGB
// value, which is held steady.
AdaptiveColor swatch(const ColorToken &token)
{
    return token.isHint() ? BrandColor::hint() : BrandLabel::steady(QColor::fromRgb(token.rgb));
}

// A maxWidth of 0 means no limit, so the field may grow with its row; a positive value caps it, as
// the 110 px for the terms does.
QLineEdit *field(const QString &placeholder, const QString &accessibleName, int maxWidth, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setPlaceholderText(placeholder);
    edit->setAccessibleName(accessibleName);
    if (maxWidth > 0)
        edit->setMaximumWidth(maxWidth);
    return edit;
}

} // namespace

// The model starts with today's date in local time, taken through Clock. A null prompt or renderer
// is replaced by the default one here, so act() can use both without checking. The build calls run
// in the order the sections appear from top to bottom, because section() and buildSummary() append
// to the body.
InvoiceWizardSheet::InvoiceWizardSheet(const InvoiceWizardContext &context, OnGenerated onGenerated,
                                       QWidget *parent, std::unique_ptr<SavePathPrompt> prompt,
                                       InvoiceGeneration::Renderer renderer)
    : SheetFrame(look(), parent),
      m_model(context, Clock::now().toLocalTime().date()),
      m_onGenerated(std::move(onGenerated)),
      m_prompt(prompt ? std::move(prompt) : std::make_unique<FileDialogSavePrompt>(this)),
      m_renderer(renderer ? std::move(renderer) : InvoiceGeneration::Renderer(&PDFInvoiceGenerator::render))
{
    setWindowModality(Qt::WindowModal);
    // An auto-default button in a dialog can become the one that Enter presses; Cancel must not
    // take that place from the action button.
    cancelButton()->setAutoDefault(false);
    actionButton()->setTint(BrandColor::amber());
    buildHeader();
    buildProjectSection();
    buildInvoiceSection();
    buildRateSection();
    buildTaxNotesSection();
    buildSummary();
    // Fills the fields before the signals are connected, and must come after the build calls,
    // since it writes to widgets that they create.
    load();
    // Every editable field leads to the same slot. A new field needs its connection here as well
    // as a line in both load() and pull(), or its edits never reach the form.
    for (QLineEdit *edit : {m_title, m_number, m_terms, m_rate, m_tax})
        connect(edit, &QLineEdit::textChanged, this, &InvoiceWizardSheet::pull);
    connect(m_date, &QDateEdit::dateChanged, this, &InvoiceWizardSheet::pull);
    connect(m_notes, &QPlainTextEdit::textChanged, this, &InvoiceWizardSheet::pull);
}

InvoiceWizardSheet::~InvoiceWizardSheet() = default;

// Puts the running total at the right of the header and a line with client and billed time under
// the title. The total starts out blank and gets its text from refresh(); the client and time come
// from the context and are set just once.
void InvoiceWizardSheet::buildHeader()
{
    headerSymbol()->setSymbol(headerSymbol()->symbol(), BrandLabel::steady(BrandColor::amber()));
    headerSymbol()->setFixedSize(26, 26);
    m_headerTotal = new BrandLabel(QString(), BrandFont::h1(), BrandLabel::steady(BrandColor::green()), this);
    headerRow()->addWidget(m_headerTotal, 0, Qt::AlignTop);

    const InvoiceWizardContext &context = m_model.context();
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    line->addWidget(new SymbolGlyph(QStringLiteral("person.crop.circle.fill"), 11, swatch(context.clientSwatchColor), row));
    auto *client = new OneLineLabel(context.clientName, BrandFont::caption(), Ink::of(BrandColor::muted()), row);
    // A long name gives way (cut with "…"); a short one keeps the time right after it.
    client->setMaximumWidth(client->sizeHint().width());
    line->addWidget(client, 1);
    line->addWidget(new BrandLabel(QStringLiteral("·"), BrandFont::caption(), BrandColor::hint(), row));
    line->addWidget(new BrandLabel(InvoiceWizardModel::billedTimeText(context.totalSeconds), BrandFont::caption(),
                                   BrandColor::muted(), row));
    line->addWidget(new BrandLabel(QStringLiteral("of work"), BrandFont::caption(), BrandColor::hint(), row));
    line->addStretch(0);
    setSubtitleRow(row);
}

// Appends a new stack to the sheet's body and returns it for the caller to fill. An empty caption
// gives a stack with no label.
QVBoxLayout *InvoiceWizardSheet::section(const QString &caption)
{
    auto *stack = new QVBoxLayout;
    stack->setSpacing(6);
    if (!caption.isEmpty())
        stack->addWidget(new FormSectionLabel(caption, this));
    body()->addLayout(stack);
    return stack;
}

namespace {

// A small caption over its control, as the columns of a form row have them.
QVBoxLayout *captioned(const QString &caption, QWidget *control, QWidget *parent,
                       Qt::Alignment alignment = Qt::Alignment())
{
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    // With the default empty alignment, caption and control fill the column's width; the line
    // total passes AlignRight so that both hug the right edge.
    column->addWidget(new BrandLabel(caption, BrandFont::small(), BrandColor::muted(), parent), 0, alignment);
    column->addWidget(control, 0, alignment);
    return column;
}

} // namespace

void InvoiceWizardSheet::buildProjectSection()
{
    QVBoxLayout *stack = section(QStringLiteral("Project"));
    m_title = field(QStringLiteral("Project title"), QStringLiteral("Project title"), 0, this);
    stack->addWidget(m_title);
    stack->addWidget(
        new FormHintLine(QStringLiteral("This name goes on the invoice and gets added to your project archive."), this));
}

void InvoiceWizardSheet::buildInvoiceSection()
{
    QVBoxLayout *stack = section(QStringLiteral("Invoice"));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_number = field(QString(), QStringLiteral("Number"), 0, this);
    m_date = new QDateEdit(this);
    m_date->setCalendarPopup(true);
    m_date->setAccessibleName(QStringLiteral("Issue date"));
    m_terms = field(QStringLiteral("Net 15"), QStringLiteral("Terms"), 110, this);
    row->addLayout(captioned(QStringLiteral("Number"), m_number, this), 1);
    row->addLayout(captioned(QStringLiteral("Issue date"), m_date, this));
    row->addLayout(captioned(QStringLiteral("Terms"), m_terms, this));
    stack->addLayout(row);
}

void InvoiceWizardSheet::buildRateSection()
{
    QVBoxLayout *stack = section(QStringLiteral("Rate"));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_rate = field(QStringLiteral("0"), QStringLiteral("Hourly rate ($)"), 110, this);
    row->addLayout(captioned(QStringLiteral("Hourly rate ($)"), m_rate, this));

    // The hours are tracked time, not input, so they are a label in a box instead of a field. The
    // text is set once from the context, and neither pull() nor refresh() touches it.
    auto *hours = new RoundedBox(4, BrandColor::panel2(), std::nullopt, this);
    auto *inset = new QHBoxLayout(hours);
    inset->setContentsMargins(10, 7, 10, 7);
    inset->addWidget(new BrandLabel(InvoiceWizardModel::billedTimeText(m_model.context().totalSeconds),
                                    BrandFont::body(), BrandColor::text(), hours));
    hours->setMaximumWidth(140);
    row->addLayout(captioned(QStringLiteral("Hours"), hours, this));
    row->addStretch(1);

    m_lineTotal = new BrandLabel(QString(), BrandFont::bodyBold(), BrandColor::text(), this);
    row->addLayout(captioned(QStringLiteral("Line total"), m_lineTotal, this, Qt::AlignRight));
    stack->addLayout(row);
}

void InvoiceWizardSheet::buildTaxNotesSection()
{
    QVBoxLayout *stack = section(QStringLiteral("Tax & Notes"));
    m_tax = field(QStringLiteral("0"), QStringLiteral("Tax %"), 80, this);
    auto *row = new QHBoxLayout;
    row->addLayout(captioned(QStringLiteral("Tax %"), m_tax, this));
    row->addStretch(1);
    stack->addLayout(row);

    auto *box = new RoundedBox(6, BrandColor::panel2(), std::nullopt, this);
    auto *inset = new QVBoxLayout(box);
    inset->setContentsMargins(6, 6, 6, 6);
    m_notes = new QPlainTextEdit(box);
    m_notes->setFont(BrandFont::body());
    m_notes->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control instead of typing a tab character into the notes, which
    // keeps the form usable from the keyboard.
    m_notes->setTabChangesFocus(true);
    m_notes->setAccessibleName(QStringLiteral("Notes (optional)"));
    // The editor paints no background of its own: with the viewport's fill off and a transparent
    // base colour, the rounded box behind it shows through.
    m_notes->viewport()->setAutoFillBackground(false);
    QPalette clear = m_notes->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    m_notes->setPalette(clear);
    inset->addWidget(m_notes);
    box->setMinimumHeight(64);
    box->setMaximumHeight(100);
    stack->addLayout(captioned(QStringLiteral("Notes (optional)"), box, this));
}

void InvoiceWizardSheet::buildSummary()
{
    auto *card = new RoundedBox(8, BrandColor::panel(), BrandColor::border(), this);
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(14, 14, 14, 14);
    rows->setSpacing(4);
    // Adds one line to the card, label on the left and value on the right, and returns the still
    // blank value label so that refresh() can fill it later. Lines appear in the order of the
    // calls.
    const auto row = [&](const QString &label, const QFont &font, const AdaptiveColor &labelColor,
                         const AdaptiveColor &valueColor) {
        auto *line = new QHBoxLayout;
        line->addWidget(new BrandLabel(label, font, labelColor, card));
        line->addStretch(1);
        auto *value = new BrandLabel(QString(), font, valueColor, card);
        line->addWidget(value);
        rows->addLayout(line);
        return value;
    };
    m_subtotal = row(QStringLiteral("Subtotal"), BrandFont::caption(), BrandColor::muted(), BrandColor::text());
    m_taxRow = row(QStringLiteral("Tax"), BrandFont::caption(), BrandColor::muted(), BrandColor::text());
    rows->addSpacing(4);
    auto *divider = new RoundedBox(0, BrandColor::border(), std::nullopt, card);
    divider->setFixedHeight(1);
    rows->addWidget(divider);
    rows->addSpacing(4);
    m_totalDue = row(QStringLiteral("Total due"), BrandFont::h2(), BrandColor::text(),
                     BrandLabel::steady(BrandColor::green()));
    body()->addWidget(card);
}

// Setting a field emits its change signal, which would run pull() halfway through. With the title
// set and the number still blank, pull() would copy that blank number into the form, and the next
// line would then load the blank. m_loading holds pull() off until all seven fields are set; one
// refresh() at the end replaces the skipped ones.
void InvoiceWizardSheet::load()
{
    m_loading = true;
    const InvoiceWizardForm &form = m_model.form();
    m_title->setText(form.projectTitle);
    m_number->setText(form.invoiceNumber);
    m_date->setDate(form.issueDate);
    m_terms->setText(form.dueTerms);
    m_rate->setText(form.rate);
    m_tax->setText(form.taxPct);
    m_notes->setPlainText(form.notes);
    m_loading = false;
    refresh();
}

// Copies all the fields, whichever one changed, so the form matches the screen after each edit.
// Rate and tax stay as typed text here; turning them into numbers is left to the model's figures.
void InvoiceWizardSheet::pull()
{
    if (m_loading)
        return;
    InvoiceWizardForm &form = m_model.form();
    form.projectTitle = m_title->text();
    form.invoiceNumber = m_number->text();
    form.issueDate = m_date->date();
    form.dueTerms = m_terms->text();
    form.rate = m_rate->text();
    form.taxPct = m_tax->text();
    form.notes = m_notes->toPlainText();
    refresh();
}

// Redraws everything that depends on the model and changes nothing in it, so it can be called
// after any change.
void InvoiceWizardSheet::refresh()
{
    const InvoiceFigures figures = m_model.figures();
    // The header shows a total only when it is above zero. At 0 the label is blank and hidden,
    // while the summary card still shows its zero amounts.
    m_headerTotal->setFullText(figures.total > 0 ? money(figures.total) : QString());
    m_headerTotal->setVisible(figures.total > 0);
    m_lineTotal->setFullText(money(figures.subtotal));
    m_subtotal->setFullText(money(figures.subtotal));
    m_taxRow->setFullText(InvoiceWizardModel::taxRowText(m_model.form().taxPct, figures.taxAmount));
    m_totalDue->setFullText(money(figures.total));

    const bool saving = m_model.saving();
    // The button follows the model's own test, the same one act() repeats before it starts.
    setActionEnabled(m_model.canGenerate());
    setActionTitle(saving ? QStringLiteral("Generating…") : QStringLiteral("Generate Invoice"));
    cancelButton()->setEnabled(!saving);
    // The failure line mirrors the model's save error, which act() clears at the start of a run
    // and sets again if that run fails.
    if (const std::optional<QString> &error = m_model.saveError())
        showFailure(*error);
    else
        clearFailure();
}

void InvoiceWizardSheet::showEvent(QShowEvent *event)
{
    // Once per presentation: the counter must not advance when the sheet is shown again.
    if (!m_model.loaded()) {
        // preload() fills the form and load() then copies it to the fields, so the order matters.
        // Both run before the base class handles the event, which means the sheet appears already
        // filled.
        m_model.preload();
        load();
    }
    SheetFrame::showEvent(event);
}

// Disabling the Cancel button doesn't cover other ways of closing a dialog, such as Escape, so the
// refusal during a save has to sit here too.
void InvoiceWizardSheet::reject()
{
    if (m_model.saving())
        return; // the save dialog is up or the files are being written
    SheetFrame::reject();
}

// Asks for visibility relative to the sheet, not on screen, so the answer is also right before the
// sheet has been shown.
QString InvoiceWizardSheet::headerTotal() const
{
    return m_headerTotal->isVisibleTo(this) ? m_headerTotal->fullText() : QString();
}

QString InvoiceWizardSheet::lineTotal() const { return m_lineTotal->fullText(); }
QString InvoiceWizardSheet::subtotal() const { return m_subtotal->fullText(); }
QString InvoiceWizardSheet::taxRow() const { return m_taxRow->fullText(); }
QString InvoiceWizardSheet::totalDue() const { return m_totalDue->fullText(); }

// Runs one generation from start to end. The outcome decides what follows: a failure leaves the
// sheet open with its message, an outcome that is neither failed nor generated leaves it open with
// no message, and a generated invoice reports its path and closes the sheet.
void InvoiceWizardSheet::act()
{
    if (!m_model.canGenerate() || m_model.saving())
        return;
    // Set before the save dialog opens, because its event loop still delivers events: a second
    // press of Generate finds saving() true and returns. The refresh() below also disables Cancel
    // and removes the last failure.
    m_model.setSaving(true);
    m_model.setSaveError(std::nullopt);
    refresh();
    // Taken by value: the save dialog's event loop may run while the form changes.
    const InvoiceGeneration::Request request{m_model.context(), m_model.form(), Clock::now(), m_alongside};
    // The sheet may be deleted while that event loop runs. The pointer then turns null, and the
    // function returns without touching a member.
    QPointer<InvoiceWizardSheet> self(this);
    const InvoiceGeneration::Result result = InvoiceGeneration::run(request, *m_prompt, m_renderer);
    if (!self)
        return;
    // Lifted for every outcome, before refresh(), so that the buttons come back when the sheet
    // stays open.
    m_model.setSaving(false);
    if (result.outcome == InvoiceGeneration::Result::Outcome::failed)
        m_model.setSaveError(result.message);
    refresh();
    if (result.outcome != InvoiceGeneration::Result::Outcome::generated)
        return;
    // The opener hears of the new PDF while the sheet still exists, before accept() closes it.
    if (m_onGenerated)
        m_onGenerated(result.pdfPath);
    // Looked up before accept(), as the alert must not depend on the sheet afterwards. Without a
    // parent it is null and the alert gets no parent window.
    QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    accept();
    if (!result.notice.isEmpty())
        sayAfterGenerating(result.notice, over);
}

// Static, with notice and window passed in, so it uses nothing of the sheet that has just closed.
void InvoiceWizardSheet::sayAfterGenerating(const QString &notice, QWidget *over)
{
    // The invoice is made and the sheet gone: the alert stays over the window the
    // sheet was opened from.
    auto *alert = new BrandAlert(QStringLiteral("Invoice generated"), notice, over);
    alert->setDefaultButton(alert->addButton(QStringLiteral("OK"), BrandAlert::Role::Accept));
    alert->present();
}
