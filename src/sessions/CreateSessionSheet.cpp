/*
 * Builds the form for a hand-entered session and appends it to the log when the action runs. Edits
 * to the name, hours or minutes reach follow(), which recomputes the total and enables the action
 * if check() yields a request. act() runs the same check on the fields as they then are and hands
 * a copy of the request to the log worker. The static durationSeconds() and check() take plain
 * values and touch no widget.
 */
#include "sessions/CreateSessionSheet.h"

#include "data/FileTrouble.h"
#include "data/DayText.h"
#include "data/DurationText.h"
#include "data/SessionsStore.h"
#include "engine/TextScan.h"
#include "kit/BrandLabel.h"
#include "kit/FormHintLine.h"
#include "kit/FormSectionLabel.h"
#include "kit/NameComboBox.h"
#include "platform/Clock.h"
#include "sessions/SessionSheetTexts.h"
#include "sessions/WholeNumber.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QDateEdit>
#include <algorithm>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The column is already in the body when it is returned, so sections appear in the order of the
// calls and the caller's widgets go under the caption.
QVBoxLayout *section(QVBoxLayout *body, const QString &caption, QWidget *parent)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(new FormSectionLabel(caption, parent));
    body->addLayout(column);
    return column;
}

QLineEdit *numberField(const QString &accessibleName, QWidget *parent)
{
    auto *field = new QLineEdit(QStringLiteral("0"), parent);
    field->setPlaceholderText(QStringLiteral("0"));
    field->setMaximumWidth(80);
    field->setAccessibleName(accessibleName);
    return field;
}
}

qint64 CreateSessionSheet::durationSeconds(const QString &hours, const QString &minutes)
{
    // Hours 2 and minutes 75 give 7200 + 3540 = 10740 seconds, the minutes being held to 59.
    const qint64 h = qMax<qint64>(0, readWholeNumber(hours).value_or(0));
    const qint64 m = std::clamp<qint64>(readWholeNumber(minutes).value_or(0), 0, 59);
    qint64 hourSeconds = 0;
    qint64 total = 0;
    // 2562047788015216 hours overflow the product; one hour less fits, but overflows the sum from
    // 31 minutes on.
    if (__builtin_mul_overflow(h, qint64(3600), &hourSeconds) || __builtin_add_overflow(hourSeconds, m * 60, &total))
        return 0;
    return total;
}

std::optional<CreateSessionSheet::Request> CreateSessionSheet::check(const Form &form)
{
    // The 0 that stands for an overflow is refused here together with a missing duration.
    const qint64 seconds = durationSeconds(form.hours, form.minutes);
    if (TextScan::trimSpacesAndTabs(form.project).isEmpty() || seconds <= 0)
        return std::nullopt;
    // Line breaks survive the check above but not the name that is written.
    return Request{form.project.trimmed(), DayText::format(form.day), form.app, seconds};
}

CreateSessionSheet::CreateSessionSheet(const Input &input, std::function<void()> onCreated, QWidget *parent)
    : SheetFrame(Look{kSize, QStringLiteral("plus.circle.fill"), SessionSheetTexts::createTitle(),
                      SessionSheetTexts::createSubtitle(), QStringLiteral("plus"), SessionSheetTexts::createAction()},
                 parent)
    , m_onCreated(std::move(onCreated))
{
    addProjectSection();
    addDateSection();
    addAppSection(input.appSuggestions);
    addDurationSection();
    auto *closingHint = new FormHintLine(SessionSheetTexts::createClosingHint(), this);
    closingHint->showCodeSpans();
    body()->addWidget(closingHint);
    // Has to come last, because follow() reads fields from all four sections. It also sets the
    // starting state: the action is disabled while the name is empty.
    follow();
}

void CreateSessionSheet::addProjectSection()
{
    QVBoxLayout *column = section(body(), QStringLiteral("Project"), this);
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(QStringLiteral("e.g. Hourloom_v1.5 Logo Anim"));
    m_name->setAccessibleName(QStringLiteral("Project"));
    connect(m_name, &QLineEdit::textChanged, this, &CreateSessionSheet::follow);
    column->addWidget(m_name);
    column->addWidget(new FormHintLine(SessionSheetTexts::createNameHint(), this));
}

void CreateSessionSheet::addDateSection()
{
    QVBoxLayout *column = section(body(), QStringLiteral("Date"), this);
    // Not connected to follow(): the day affects neither the total nor whether check() succeeds,
    // and act() reads it afresh.
    m_day = new QDateEdit(Clock::now().date(), this);
    m_day->setCalendarPopup(true);
    m_day->setAccessibleName(QStringLiteral("Date"));
    column->addWidget(m_day, 0, Qt::AlignLeft);
}

void CreateSessionSheet::addAppSection(const QStringList &suggestions)
{
    QVBoxLayout *column = section(body(), QStringLiteral("App"), this);
    m_app = new NameComboBox(this);
    m_app->setAccessibleName(QStringLiteral("App"));
    // The session starts as "Manual" even when the list leaves it out.
    const QString first = QStringLiteral("Manual");
    // Added in front only if missing, to avoid a second entry: X, Y becomes Manual, X, Y, while X,
    // Manual, Y keeps its order.
    if (!suggestions.contains(first))
        m_app->addName(first, first);
    for (const QString &app : suggestions)
        m_app->addName(app, app);
    m_app->setCurrentIndex(m_app->findData(first));
    column->addWidget(m_app);
}

void CreateSessionSheet::addDurationSection()
{
    QVBoxLayout *column = section(body(), QStringLiteral("Duration"), this);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    const auto labelled = [this](const QString &caption, QWidget *content, Qt::Alignment align) {
        auto *stack = new QVBoxLayout;
        stack->setSpacing(4);
        stack->addWidget(new BrandLabel(caption, BrandFont::small(), BrandColor::muted(), this), 0, align);
        stack->addWidget(content, 0, align);
        return stack;
    };
    m_hours = numberField(QStringLiteral("Hours"), this);
    m_minutes = numberField(QStringLiteral("Minutes"), this);
    m_total = new BrandLabel(QString(), BrandFont::bodyBold(), BrandColor::text(), this);
    m_total->setAccessibleName(QStringLiteral("Total"));
    // Connected after m_total exists, because follow() writes to it.
    for (QLineEdit *field : {m_hours, m_minutes})
        connect(field, &QLineEdit::textChanged, this, &CreateSessionSheet::follow);
    row->addLayout(labelled(QStringLiteral("Hours"), m_hours, Qt::AlignLeft));
    row->addLayout(labelled(QStringLiteral("Minutes"), m_minutes, Qt::AlignLeft));
    row->addStretch(1);
    row->addLayout(labelled(QStringLiteral("Total"), m_total, Qt::AlignRight));
    column->addLayout(row);
}

CreateSessionSheet::Form CreateSessionSheet::form() const
{
    // The app comes from the current item's data, the same value addAppSection() searches for with
    // findData().
    return Form{m_name->text(), m_day->date(), m_app->currentData().toString(), m_hours->text(), m_minutes->text()};
}

QString CreateSessionSheet::totalText() const
{
    return m_total->fullText();
}

void CreateSessionSheet::follow()
{
    m_total->setFullText(formatHM(durationSeconds(m_hours->text(), m_minutes->text())));
    setActionEnabled(check(form()).has_value());
}

void CreateSessionSheet::act()
{
    // Checks again and writes nothing if the form is incomplete, whatever state the action was
    // left in.
    const std::optional<Request> request = check(form());
    if (!request)
        return;
    // The job works on its own copy of the request and reads no widget. It returns an empty string
    // on success and the failure text otherwise.
    writeOnLogWorker(
        [r = *request] {
            if (SessionsStore::appendLog(r.project, r.date, r.app, r.seconds, std::nullopt))
                return QString();
            return FileTrouble::saveFailed(SessionSheetTexts::createFailed());
        },
        m_onCreated);
}
