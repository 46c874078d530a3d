/*
 * Keeps the column of cards in step with the board's snapshot. A rebuild matches projects to
 * existing cards by id, refreshes those, makes a few new ones and schedules another rebuild for
 * the rest. m_cards finds a card by id and m_order holds the same cards as the layout places them.
 * Card actions go back by project id to the board or the sheet opener, and the next snapshot
 * brings their effect here.
 */
#include "projects/CardList.h"

#include "kit/FailureLine.h"
#include "kit/SymbolIcon.h"
#include "models/ProjectsBoard.h"
#include "projects/BoardDropTarget.h"
#include "projects/BoardSheetOpener.h"
#include "kit/OneLineLabel.h"
#include "kit/BrandLabel.h"
#include "projects/TextButton.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

class EmptySymbol : public QWidget
{
public:
    explicit EmptySymbol(QWidget *parent) : QWidget(parent) { setFixedSize(34, 30); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        SymbolIcon::paint(p, u"folder.badge.plus"_s, QRectF(2, 0, 30, 30), BrandColor::hint().in(this));
    }
};

OneLineLabel *label(const QString &text, const QFont &font, const AdaptiveColor &color, QWidget *parent)
{
    auto *l = new OneLineLabel(text, font, Ink::of(color), parent);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

} // namespace

CardList::CardList(ProjectsBoard &board, BoardSheetOpener &sheets, QWidget *parent)
    : QWidget(parent), m_board(board), m_sheets(sheets)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);

    // Projects that can't be read must not pass for none: the notice takes the empty
    // state's place.
    m_notice = new FailureLine(this);
    m_layout->addWidget(m_notice);
    m_empty = new QWidget(this);
    m_empty->setAccessibleName(u"No projects yet"_s);
    auto *empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(0, 60, 0, 60);
    empty->setSpacing(10);
    empty->addWidget(new EmptySymbol(m_empty), 0, Qt::AlignHCenter);
    empty->addWidget(label(u"No projects yet"_s, BrandFont::h2(), BrandColor::text(), m_empty));
    auto *sentence = new BrandLabel(u"Create a project with a title, client, and start date. Sessions you track "
                                    u"will bundle into it automatically."_s,
                                    BrandFont::small(), BrandColor::muted(), m_empty);
    sentence->setWordWrap(true);
    sentence->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sentence->setMaximumWidth(360);
    empty->addWidget(sentence, 0, Qt::AlignHCenter);
    auto *create = new TextButton(u"New project"_s, m_empty);
    create->setSymbol(u"plus"_s);
    create->setLook(TextButton::Look::prominent, Ink::of(BrandColor::amber()));
    create->setObjectName(u"emptyNewProject"_s);
    connect(create, &QAbstractButton::clicked, &m_sheets, &BoardSheetOpener::newProject);
    empty->addWidget(create, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_empty);
    // The stretch stays last, since cards are inserted before it, and so keeps a short list at the
    // top.
    m_layout->addStretch(1);

    const BoardSnapshotModel *model = &m_board.data();
    connect(model, &BoardSnapshotModel::projectsNoticeChanged, this, &CardList::followNotice);
    // The signal tells only of later changes, so a notice already there is picked up here.
    followNotice();
}

// The notice line takes the message first, because the empty state's visibility is then read back
// from it.
void CardList::followNotice()
{
    m_notice->follow(m_board.data().projectsNotice());
    showEmptyStateIfNone();
}

void CardList::showEmptyStateIfNone()
{
    m_empty->setVisible(m_order.isEmpty() && notice().isEmpty());
}

QString CardList::notice() const
{
    return m_notice->message();
}

// A project with no entry in the snapshot's maps gets their default values, such as a count of 0.
// The client colour is left unset when the project has no client or the client has no colour.
ProjectAssignmentCard::Inputs CardList::inputsFor(const PlannedProject &project) const
{
    const ProjectsBoardSnapshot &s = m_board.data().snapshot();
    ProjectAssignmentCard::Inputs in;
    in.project = project;
    in.sessionCount = s.sessionsByProject.value(project.id).size();
    in.trackedSeconds = s.trackedByProject.value(project.id);
    in.billed = s.metrics.value(project.id).billed;
    if (project.clientName && s.clientColors.contains(*project.clientName))
        in.clientColor = s.clientColors.value(*project.clientName);
    in.isDropTarget = m_board.selection().dropTargetId() == project.id;
    in.canInvoice = m_board.data().canInvoice(project);
    in.selectedCount = m_board.selection().selection().names.size();
    return in;
}

ProjectAssignmentCard *CardList::makeCard(const PlannedProject &project)
{
    // Each action looks its project up by id at the time it runs, so it acts on what is
    // loaded then.
    ProjectsBoard *board = &m_board;
    BoardSheetOpener *sheets = &m_sheets;
    // The actions hold a copy of the id, not a reference to the project, which lives in a snapshot
    // that may be replaced before they run.
    const QString id = project.id;
    ProjectAssignmentCard::Actions actions;
    actions.onInspect = [sheets, id] { sheets->inspectProject(id); };
    actions.onEdit = [sheets, id] { sheets->editProject(id); };
    actions.onGenerateInvoice = [sheets, id] { sheets->generateInvoice(id); };
    actions.onAssignHere = [board, id] {
        // The names are read at the click, and an empty selection assigns nothing.
        const QStringList names = board->selection().orderedSelection();
        if (!names.isEmpty())
            board->edits().assign(names, id);
    };
    auto *card = new ProjectAssignmentCard(inputsFor(project), std::move(actions), this);
    // At the list's width from the start, once the list has one: its first layout, as
    // it is shown, then fits its texts once, where a card of no size would cut every
    // one of them first. A list still out of sight shows its cards, and lays them out,
    // when it comes in sight.
    if (isVisible())
        card->resize(width(), card->sizeHint().height());
    new BoardDropTarget(
        card, [board, id](bool on) { board->selection().setCardHovered(id, on); },
        [board, id](const MultiSession::Dropped &dropped) {
            return board->edits().dropOnCard(dropped.names, id, dropped.fromBoard);
        });
    return card;
}

// With kNewCardsPerTurn at 2, five new projects take three passes: two cards, two more, then the
// last. Cards that exist already don't count towards the limit.
void CardList::rebuild()
{
    const QList<PlannedProject> &projects = m_board.data().snapshot().projects;
    QHash<QString, ProjectAssignmentCard *> kept;
    QList<ProjectAssignmentCard *> order;
    int made = 0;
    bool more = false;
    for (const PlannedProject &p : projects) {
        if (kept.contains(p.id))
            continue; // one card per id
        // Taking each card that is still wanted out of m_cards leaves there just those whose
        // project is gone.
        ProjectAssignmentCard *card = m_cards.take(p.id);
        if (card) {
            card->setInputs(inputsFor(p));
        } else if (made < kNewCardsPerTurn) {
            card = makeCard(p);
            ++made;
        } else {
            // The loop goes on rather than stopping: a later project may have a card already,
            // which would otherwise stay in m_cards and be removed below.
            more = true;
            continue;
        }
        kept.insert(p.id, card);
        order.append(card);
    }
    // m_more still holds the last pass's answer here. When it is true a further pass is already
    // due, so a rebuild in between schedules no second one.
    if (more && !m_more)
        makeMoreLater();
    m_more = more;
    for (ProjectAssignmentCard *gone : std::as_const(m_cards)) {
        // Hidden at once, because the deletion waits for the event loop. The wait also keeps the
        // pointers in m_order valid for the layout code below.
        gone->hide();
        gone->deleteLater();
    }
    m_cards = std::move(kept);
    if (order != m_order) {
        // Cards made in a later turn come after those already placed: only they move in.
        const bool appended = order.size() > m_order.size() && std::equal(m_order.cbegin(), m_order.cend(), order.cbegin());
        // From [A, B] to [A, B, C] only C is inserted, at place 2. From [A, B] to [A, C, B] the
        // old list is no prefix of the new one, so all cards are taken out and put back in order.
        qsizetype placed = appended ? m_order.size() : 0;
        for (qsizetype i = placed; i < m_order.size(); ++i)
            m_layout->removeWidget(m_order.at(i));
        // The notice and the empty state keep their places in the layout even while hidden, so the
        // first card goes to index 2.
        const int firstCard = m_layout->indexOf(m_empty) + 1;
        for (qsizetype i = placed; i < order.size(); ++i) {
            m_layout->insertWidget(firstCard + int(i), order.at(i));
            if (isVisible())
                order.at(i)->show();
        }
        m_order = std::move(order);
        Q_EMIT arranged();
    }
    // Runs after m_order is replaced, as it decides by that list.
    showEmptyStateIfNone();
}

void CardList::makeMoreLater()
{
    // Out of sight, the next cards wait to be in sight: the turn that shows the list
    // lays out and paints enough without them.
    if (!isVisible()) {
        // m_more stays true meanwhile, so building() keeps reporting cards to come until the list
        // is shown.
        m_moreWhenShown = true;
        return;
    }
    QTimer::singleShot(1, this, [this] {
        // Cleared before the rebuild, or a pass that still leaves cards over would take this
        // finished turn for a pending one and schedule no other.
        m_more = false;
        rebuild();
    });
}

void CardList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag is cleared as it is read, so a later showing starts no pass that isn't owed.
    if (std::exchange(m_moreWhenShown, false))
        makeMoreLater();
}

// Changes just the two fields that follow the selection and leaves the others as the last rebuild
// set them, so a moving drag doesn't work out every card's figures again.
void CardList::updateDropTarget()
{
    for (ProjectAssignmentCard *card : std::as_const(m_order)) {
        ProjectAssignmentCard::Inputs in = card->inputs();
        in.isDropTarget = m_board.selection().dropTargetId() == in.project.id;
        in.selectedCount = m_board.selection().selection().names.size();
        card->setInputs(in);
    }
}

int CardList::firstCardHeight() const
{
    // Measures whichever widget stands in the column: the first card, else the notice if it has a
    // message, else the empty state.
    const QWidget *empty = notice().isEmpty() ? m_empty : static_cast<QWidget *>(m_notice);
    const QWidget *first = m_order.isEmpty() ? empty : static_cast<QWidget *>(m_order.first());
    return first->sizeHint().height();
}

QStringList CardList::cardOrder() const
{
    QStringList ids;
    for (ProjectAssignmentCard *card : m_order)
        ids.append(card->inputs().project.id);
    return ids;
}
