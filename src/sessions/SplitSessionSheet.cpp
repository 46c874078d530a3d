/*
 * Connects the split model to its editors and writes the result to the session log. Edits on the
 * bar, in the rows and on the buttons go directly to the model; its changed signal then leads to
 * sync(), which brings each widget up to date from the model. Widgets therefore never update one
 * another. When the user confirms, act() hands copies of the request to the log worker, together
 * with the row count and total the sheet was opened with, so that a session changed in the
 * meantime is not overwritten.
 */
#include "sessions/SplitSessionSheet.h"

#include "data/FileTrouble.h"
#include "data/SessionsStore.h"
#include "kit/BorderlessButton.h"
#include "kit/BrandLabel.h"
#include "kit/FormHintLine.h"
#include "kit/FormSectionLabel.h"
#include "sessions/SegmentBar.h"
#include "sessions/SessionSheetTexts.h"
#include "sessions/SplitSegmentRow.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

SplitSessionSheet::SplitSessionSheet(const Input &input, std::function<void()> onSplit, QWidget *parent)
    : SheetFrame(Look{kSize, QStringLiteral("rectangle.split.2x1.fill"), SessionSheetTexts::splitTitle(),
                      SessionSheetTexts::splitSubtitle(input.sourceName, input.totalSeconds),
                      QStringLiteral("rectangle.split.2x1"), SessionSheetTexts::splitAction(2)},
                 parent)
    , m_model(input.sourceName, input.totalSeconds, input.existingSessionLocations)
    , m_sourceRows(input.sourceRows)
    , m_onSplit(std::move(onSplit))
{
    auto *barBlock = new QVBoxLayout;
    barBlock->setSpacing(8);
    barBlock->addWidget(new FormSectionLabel(QStringLiteral("Drag the dividers to set each segment's length."), this));
    m_bar = new SegmentBar(this);
    barBlock->addWidget(m_bar);
    body()->addLayout(barBlock);
    connect(m_bar, &SegmentBar::lengthsDragged, &m_model, &SplitModel::setLengths);

    auto *addRow = new QHBoxLayout;
    m_add = new BorderlessButton(QStringLiteral("plus.circle"), QStringLiteral("Add segment"),
                                 BrandLabel::steady(BrandColor::blue()), this);
    connect(m_add, &QAbstractButton::clicked, &m_model, &SplitModel::addSegment);
    addRow->addWidget(m_add);
    addRow->addStretch(1);
    m_counter = new BrandLabel(QString(), BrandFont::caption(), BrandColor::muted(), this);
    addRow->addWidget(m_counter);
    body()->addLayout(addRow);

    auto *list = new QVBoxLayout;
    list->setSpacing(6);
    list->addWidget(new FormSectionLabel(QStringLiteral("Name each new segment."), this));
    m_rowColumn = new QVBoxLayout;
    m_rowColumn->setSpacing(8);
    list->addLayout(m_rowColumn);
    body()->addLayout(list);
    body()->addWidget(new FormHintLine(SessionSheetTexts::splitHint(input.sourceName), this));

    // The model was filled before this connection existed, so the first pass is called by hand. It
    // creates the initial rows and replaces the provisional button label and empty counter.
    connect(&m_model, &SplitModel::changed, this, &SplitSessionSheet::sync);
    sync();
}

QString SplitSessionSheet::counterText() const
{
    return m_counter->fullText();
}

void SplitSessionSheet::sync()
{
    // A row's own minutes text can edit the model while the rows are being brought
    // up to date; that edit is shown by one more pass, never by a nested one.
    if (m_syncing) {
        m_resync = true;
        return;
    }
    m_syncing = true;
    // The flag is cleared before each pass, so an edit arriving during the pass leads to another
    // one. The loop ends with the first pass in which the model stays unchanged.
    do {
        m_resync = false;
        syncOnce();
    } while (m_resync);
    m_syncing = false;
}

void SplitSessionSheet::syncOnce()
{
    const QList<split::Segment> &segments = m_model.segments();
    // Rows stand for positions, so the last one is dropped whichever segment was removed; the
    // display() calls below then shift the contents up.
    while (m_rows.size() > segments.size()) {
        // The row may be the one whose button asked for the removal.
        SplitSegmentRow *gone = m_rows.takeLast();
        gone->hide();
        // Deleting at once would destroy a button that may still be inside its own clicked signal.
        gone->deleteLater();
    }
    while (m_rows.size() < segments.size()) {
        auto *row = new SplitSegmentRow(int(m_rows.size()), this);
        connect(row, &SplitSegmentRow::nameEdited, &m_model, &SplitModel::setName);
        connect(row, &SplitSegmentRow::minutesEdited, &m_model, &SplitModel::applyMinutesEdit);
        connect(row, &SplitSegmentRow::removeRequested, &m_model, &SplitModel::removeSegment);
        m_rowColumn->addWidget(row);
        // Puts a new row's fields directly after the previous row's remove button: with a third
        // row, focus goes from remove 2 to name 3, minutes 3 and remove 3. The first row has no
        // predecessor and keeps the default order.
        if (!m_rows.isEmpty()) {
            setTabOrder(m_rows.last()->removeButton(), row->nameField());
            setTabOrder(row->nameField(), row->minutesField());
            setTabOrder(row->minutesField(), row->removeButton());
        }
        m_rows.append(row);
    }
    m_bar->setSegments(segments, m_model.totalSeconds());
    // display() can edit the model through the minutes field, so the segments are fetched and the
    // bound is checked again on each turn instead of relying on the count from the start of the
    // pass.
    for (int i = 0; i < m_rows.size() && i < m_model.segments().size(); ++i)
        m_rows.at(i)->display(m_model.segments().at(i), m_model.canRemoveSegment(), m_model.collisionWarning(i));
    m_add->setEnabled(m_model.canAddSegment());
    m_counter->setFullText(SessionSheetTexts::splitCounter(int(segments.size()), split::kMaxSegments));
    setActionTitle(SessionSheetTexts::splitAction(int(m_model.segments().size())));
    setActionEnabled(m_model.canSplit());
}

void SplitSessionSheet::act()
{
    // Repeats the condition behind the action button, so a call that arrives by another way writes
    // nothing.
    if (!m_model.canSplit())
        return;
    // What the user saw: the row count from the input and the model's total. The store compares
    // the log with this before it replaces anything.
    const SessionsStore::SessionShape shown{m_sourceRows, m_model.totalSeconds()};
    // The job captures values only, neither the sheet nor the model, because it runs on the
    // worker. It returns an empty string once rows were written, otherwise the message to show.
    writeOnLogWorker(
        [source = m_model.sourceName(), shown, segments = m_model.request()] {
            const SessionsStore::AsShown done = SessionsStore::splitSessionAsShown(source, shown, segments);
            if (done.rows > 0)
                return QString();
            // A session that is gone gets the retry text; one that changed says what it is now.
            const bool changed = done.now && done.now->rows > 0;
            // A result with no current shape, or with zero rows, takes the second branch.
            return changed ? SessionSheetTexts::splitChanged(done.now->seconds)
                           : FileTrouble::saveFailed(done.edit.failure, SessionSheetTexts::splitFailed());
        },
        m_onSplit);
}
