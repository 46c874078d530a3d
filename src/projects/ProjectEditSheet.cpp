/*
 * Turns what the fields hold into a project record and decides what the sheet shows meanwhile.
 * Changes to any field but the notes end in follow(), which copies the widgets into the draft and
 * refreshes the keywords, the messages and the Save button. form() takes a snapshot of that state,
 * and check() turns it into a record or a reason to refuse, without touching a widget. save() runs
 * the same check again, so the button and the handover follow one set of rules.
 */
#include "projects/ProjectEditSheet.h"

#include "data/ClientsStore.h"
#include "data/TextOrder.h"
#include "engine/ProjectMetrics.h"
#include "engine/TextScan.h"
#include "kit/BrandGradientBar.h"
#include "kit/BrandLabel.h"
#include "kit/FailureLine.h"
#include "kit/NameComboBox.h"
#include "kit/ScreenFit.h"
#include "kit/SheetButton.h"
#include "kit/ScrollingColumn.h"
#include "platform/Clock.h"
#include "projects/AmountText.h"
#include "projects/KeywordChipFlow.h"
#include "projects/ProjectEditTexts.h"
#include "style/BrandColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Unchanged counts as success: saving a project with nothing altered closes the sheet like a real
// write.
bool succeeded(JsonFile::EditResult result)
{
    return result == JsonFile::EditResult::Written || result == JsonFile::EditResult::Unchanged;
}

// The picked day at the time of day the value already had.
QDateTime onDay(const QDateTime &value, const QDate &day)
{
    // Only the day moves: 3 May 09:30 with 10 May picked becomes 10 May 09:30.
    QDateTime moved = value;
    moved.setDate(day);
    return moved;
}
}

ProjectEditSheet::Input ProjectEditSheet::Input::load(const PlannedProject &project, bool isNew, const SessionLog &log)
{
    QStringList clients = ClientsStore::loadAll().keys();
    TextOrder::sort(clients);
    return Input{project, isNew, clients, ProjectMetrics::knownProjectNames(log), Clock::now()};
}

std::variant<PlannedProject, ProjectEditSheet::Problem> ProjectEditSheet::check(const Form &form, const QDateTime &now)
{
    PlannedProject project = form.draft;
    project.name = TextScan::trimSpacesAndTabs(form.draft.name).toString();
    if (project.name.isEmpty())
        return Problem::NameMissing;
    // An unticked date is left out of the record, even though the form still carries a day for it.
    project.startDate = form.hasStart ? std::optional<QDateTime>(form.startDate) : std::nullopt;
    project.targetDate = form.hasTarget ? std::optional<QDateTime>(form.targetDate) : std::nullopt;
    // An amount the user never typed in keeps the draft's number and skips the trip through its
    // displayed text.
    if (form.priceEdited) {
        const AmountText::Read price = AmountText::read(form.priceText);
        if (price.tooLarge)
            return Problem::PriceTooLarge;
        project.price = price.value;
    }
    if (form.hoursEdited) {
        const AmountText::Read hours = AmountText::read(form.hoursText);
        if (hours.tooLarge)
            return Problem::HoursTooLarge;
        project.estimatedHours = hours.value;
    }
    // A date already there survives another save: completed on 3 May and saved again on 10 May, it
    // stays 3 May. Any other status drops it.
    if (project.status == ProjectStatus::completed)
        project.completedDate = project.completedDate.value_or(now);
    else
        project.completedDate.reset();
    return project;
}

ProjectEditSheet::ProjectEditSheet(const Input &input, Callbacks callbacks, QWidget *parent)
    : QDialog(parent)
    , m_input(input)
    , m_callbacks(std::move(callbacks))
    , m_draft(input.project)
    , m_clients(input.clients)
{
    setWindowTitle(ProjectEditTexts::title(input.isNew));
    setFixedSize(ScreenFit::size(kSize, {}, ScreenFit::available(this)));
    // Both values must be set before buildForm(), which hands them to the date fields.
    m_startValue = input.project.startDate.value_or(input.now);
    m_targetValue = input.project.targetDate.value_or(input.now.addDays(14));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new BrandGradientBar(1.5, this));
    column->addWidget(ScrollingColumn::create(this, buildForm()), 1);
    column->addWidget(buildFooter());
    // Comes last because it reads the form's fields and enables the Save button that the footer
    // makes.
    follow();
}

ProjectEditSheet::Form ProjectEditSheet::form() const
{
    return Form{m_draft,      m_hasStart->isChecked(), m_hasTarget->isChecked(), m_startValue, m_targetValue,
                m_price->text(), m_hours->text(),       m_priceEdited,            m_hoursEdited};
}

QString ProjectEditSheet::title() const
{
    return m_title->fullText();
}

QString ProjectEditSheet::failure() const
{
    return m_failure->message();
}

bool ProjectEditSheet::showsFewKeywordsWarning() const
{
    // isHidden() reads the widget's own flag, so the answer holds even before the sheet is on
    // screen.
    return !m_warning->isHidden();
}

QString ProjectEditSheet::priceMessage() const
{
    return m_priceMessage->isHidden() ? QString() : m_priceMessage->fullText();
}

QString ProjectEditSheet::hoursMessage() const
{
    return m_hoursMessage->isHidden() ? QString() : m_hoursMessage->fullText();
}

void ProjectEditSheet::follow()
{
    // The draft follows the fields; the notes and client rules live in their handlers.
    m_draft.name = m_name->text();
    // The date fields know only the day; the time of day comes from the value kept here.
    m_startValue = onDay(m_startValue, m_start->date());
    m_targetValue = onDay(m_targetValue, m_target->date());
    m_start->setVisible(m_hasStart->isChecked());
    m_target->setVisible(m_hasTarget->isChecked());

    const QStringList keywords = ProjectEditTexts::matchKeywords(m_draft.clientName, m_draft.name);
    m_chips->setKeywords(keywords);
    m_keywordBlock->setVisible(!keywords.isEmpty());
    // One keyword shows both its chip and the warning, none shows the warning alone, and two or
    // more show chips alone.
    m_warning->setVisible(keywords.size() < 2);

    // Read apart from check(), which stops at its first problem: both messages can show at once,
    // even with no name.
    const bool priceTooLarge = m_priceEdited && AmountText::read(m_price->text()).tooLarge;
    const bool hoursTooLarge = m_hoursEdited && AmountText::read(m_hours->text()).tooLarge;
    m_priceMessage->setVisible(priceTooLarge);
    m_hoursMessage->setVisible(hoursTooLarge);
    m_save->setEnabled(std::holds_alternative<PlannedProject>(check(form(), m_input.now)));
}

void ProjectEditSheet::fillClients()
{
    // Without this, clear() would fire the client handler, which would empty the draft's client
    // before it is read below.
    const QSignalBlocker quiet(m_client);
    m_client->clear();
    m_client->addName(QStringLiteral("None"), QString());
    for (const QString &client : m_clients)
        m_client->addName(client, client);
    const QString current = m_draft.clientName.value_or(QString());
    int at = m_client->findData(current);
    if (at < 0) {
        // A client the list no longer has stays the project's until another is picked.
        m_client->addName(current, current);
        at = m_client->count() - 1;
    }
    m_client->setCurrentIndex(at);
}

void ProjectEditSheet::addClient(const QString &name)
{
    if (!m_clients.contains(name)) {
        m_clients.append(name);
        TextOrder::sort(m_clients);
    }
    // Set before the refill, which selects the draft's client. The refill is silent, so follow()
    // is called by hand.
    m_draft.clientName = name;
    fillClients();
    follow();
}

void ProjectEditSheet::showFailure(const QString &message)
{
    m_failure->showMessage(message);
}

void ProjectEditSheet::save()
{
    // A fresh clock reading, so a project completed in this sheet is stamped with the time of
    // saving, not of opening.
    const auto checked = check(form(), Clock::now());
    if (!std::holds_alternative<PlannedProject>(checked))
        return;
    // No callback counts as a failed write, so the sheet stays open with its input.
    const auto result = m_callbacks.onSave ? m_callbacks.onSave(std::get<PlannedProject>(checked))
                                           : JsonFile::EditResult::WriteFailed;
    if (!succeeded(result)) {
        showFailure(ProjectEditTexts::failure(result, ProjectEditTexts::saveFailed()));
        return;
    }
    accept();
}

void ProjectEditSheet::deleteProject()
{
    if (m_input.isNew)
        return;
    const auto result = m_callbacks.onDelete ? m_callbacks.onDelete(m_draft.id) : JsonFile::EditResult::WriteFailed;
    if (!succeeded(result)) {
        showFailure(ProjectEditTexts::failure(result, ProjectEditTexts::deleteFailed()));
        return;
    }
    accept();
}

void ProjectEditSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return saves only while Save is enabled, and presses no other button.
        if (m_save->isEnabled())
            save();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProjectEditSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), BrandColor::bg().in(this));
    const QRect band = m_footer->geometry();
    p.fillRect(band, BrandColor::panel().in(this));
    p.fillRect(QRectF(band.left(), band.top(), band.width(), 0.5), BrandColor::border().in(this));
}
