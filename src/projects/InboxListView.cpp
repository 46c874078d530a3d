/*
 * Shows the inbox rows as painted chips and turns mouse, key and menu input into taps, drags and
 * edits on the board. Two states are kept apart: the view's selection model carries the current
 * row, moved with NoUpdate so that nothing is selected there, while the selected sessions live in
 * the board and change through tap(). The mouse handlers share m_pressed: a press records a row,
 * then either enough movement turns it into a drag or a release on the same chip makes it a tap.
 */
#include "projects/InboxListView.h"

#include "kit/FocusRing.h"
#include "models/MultiSession.h"
#include "models/ProjectsBoard.h"
#include "projects/BoardSheetOpener.h"
#include "projects/InboxListModel.h"
#include "projects/ProjectsTexts.h"

#include <QApplication>
#include <QCursor>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Paints a row as the chip widget would look, leaving the gap to the next row.
class ChipDelegate : public QStyledItemDelegate
{
public:
    ChipDelegate(const InboxListModel &rows, QListView *view) : QStyledItemDelegate(view), m_rows(rows), m_view(view) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ChipPainter::Look look = m_rows.lookAt(index.row());
        look.hovered = option.state.testFlag(QStyle::State_MouseOver);
        look.focused = FocusRing::shows(m_view) && m_view->currentIndex() == index;
        ChipPainter::paint(*p, chipRect(option.rect), look, m_view);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {240, ProjectSessionChip::kHeight + InboxListView::kRowGap};
    }

    // Painting, click testing and the drag picture share this rectangle, so a release in the gap
    // below a chip is no click although the gap belongs to the row.
    static QRect chipRect(const QRect &row) { return row.adjusted(0, 0, 0, -InboxListView::kRowGap); }

private:
    const InboxListModel &m_rows;
    QListView *m_view;
};

} // namespace

InboxListView::InboxListView(InboxListModel &rows, ProjectsBoard &board, BoardSheetOpener &sheets, QWidget *parent)
    : RowListView(ProjectsTexts::inboxListName(), parent)
    , m_rows(rows)
    , m_board(board)
    , m_sheets(sheets)
{
    // The board's selection is the one that counts; the view only keeps a current row.
    setModel(&rows);
    setItemDelegate(new ChipDelegate(rows, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoFillBackground(false);
    // Drops land on the column around the list, which knows the whole inbox.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
}

QString InboxListView::currentName() const
{
    return currentIndex().isValid() ? m_rows.nameAt(currentIndex().row()) : QString();
}

QStringList InboxListView::dragNamesForRow(int row) const
{
    return m_board.selection().dragNamesFor(m_rows.nameAt(row));
}

ProjectSessionChip::Inputs InboxListView::inputsFor(int row) const
{
    ProjectSessionChip::Inputs in;
    in.summary = m_rows.summaryAt(row);
    const ChipPainter::Look look = m_rows.lookAt(row);
    in.billed = look.billed;
    in.hasSticky = look.sticky;
    in.assignTargets = m_board.data().openProjectRefs();
    in.isSelected = look.selected;
    in.dragNames = dragNamesForRow(row);
    in.bulkCount = in.dragNames->size();
    return in;
}

ProjectSessionChip::Actions InboxListView::actionsFor(const QString &name) const
{
    // Names, never rows: the menu outlives a refresh that reorders the list.
    ProjectsBoard *board = &m_board;
    // The actions capture the board and the opener, not the view, so both must outlive the menu.
    BoardSheetOpener *sheets = &m_sheets;
    ProjectSessionChip::Actions actions;
    // The names are worked out when the action runs, so it follows the selection of that moment,
    // not the one the menu was opened with.
    actions.onAssign = [board, name](const QString &projectId) {
        board->edits().assign(board->selection().dragNamesFor(name), projectId);
    };
    actions.onUnassign = [] {};
    actions.onResetAuto = [board, name] { board->edits().resetToAutomatic(name); };
    actions.onSplit = [sheets, name] { sheets->splitSession(name); };
    actions.onMerge = [sheets, name] { sheets->mergeSession(name); };
    actions.onDelete = [sheets, name] { sheets->deleteSession(name); };
    actions.onInspect = [sheets, name] { sheets->inspectSession(name); };
    actions.onTap = [board, name](Qt::KeyboardModifiers modifiers) {
        board->selection().handleInboxTap(name, modifiers);
    };
    return actions;
}

QMenu *InboxListView::menuForRow(int row, QWidget *parent) const
{
    if (row < 0 || row >= m_rows.rowCount())
        return nullptr;
    return ProjectSessionChip::menuFor(inputsFor(row), actionsFor(m_rows.nameAt(row)), parent);
}

void InboxListView::tap(int row, Qt::KeyboardModifiers modifiers)
{
    if (row < 0 || row >= m_rows.rowCount())
        return;
    // Other modifiers are dropped, so an Alt+click acts as a plain one.
    m_board.selection().handleInboxTap(m_rows.nameAt(row),
                                       modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier));
}

void InboxListView::moveCurrent(int step, bool extend)
{
    const int count = m_rows.rowCount();
    if (count == 0)
        return;
    // With no current row, Down starts from -1 and lands on row 0, and Up starts from count and
    // lands on the last row. Home and End pass the whole count as the step and rely on the clamp:
    // with 5 rows and row 3 current, End gives 8 and stops at 4.
    const int from = currentIndex().isValid() ? currentIndex().row() : (step > 0 ? -1 : count);
    const int to = std::clamp(from + step, 0, count - 1);
    const QModelIndex next = m_rows.index(to);
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
    scrollTo(next);
    if (extend)
        tap(to, Qt::ShiftModifier);
}

void InboxListView::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag only says where the key sits; left in, it would make the exact comparison
    // with Shift for F10 fail.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveCurrent(event->key() == Qt::Key_Up ? -1 : 1, shift);
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        moveCurrent(event->key() == Qt::Key_Home ? -m_rows.rowCount() : m_rows.rowCount(), shift);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentIndex().isValid())
            tap(currentIndex().row(), mods);
        return;
    case Qt::Key_Menu:
    case Qt::Key_F10:
        if (event->key() == Qt::Key_Menu || mods == Qt::ShiftModifier) {
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(), mods);
            contextMenuEvent(&menu);
            return;
        }
        break;
    case Qt::Key_Escape:
        // Escape is used up only while something is selected; otherwise it is ignored below and
        // passes to the parent.
        if (!m_board.selection().selection().names.isEmpty()) {
            m_board.selection().clearSelection();
            return;
        }
        break;
    default:
        break;
    }
    // Tab leaves the list; every other key goes to the board's shortcuts.
    event->ignore();
}

void InboxListView::focusInEvent(QFocusEvent *event)
{
    RowListView::focusInEvent(event);
    // Keys need a row to act on, so the first becomes current. On a mouse press this runs before
    // the pressed row takes over, and the scroll below is skipped so that the rows stay put under
    // the pointer.
    if (!currentIndex().isValid() && m_rows.rowCount() > 0)
        selectionModel()->setCurrentIndex(m_rows.index(0), QItemSelectionModel::NoUpdate);
    // The row the next key acts on is in sight, so the first Down moves from it.
    if (currentIndex().isValid() && event->reason() != Qt::MouseFocusReason)
        scrollTo(currentIndex());
}

void InboxListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // A persistent index turns invalid when a reset drops the rows, so a refresh between press and
    // release causes no tap on another session. A press of another button clears it.
    m_pressed = event->button() == Qt::LeftButton ? QPersistentModelIndex(at) : QPersistentModelIndex();
    m_pressPos = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    if (at.isValid())
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
}

void InboxListView::mouseMoveEvent(QMouseEvent *event)
{
    // With a start distance of 10, a move of 6 px across and 5 px down counts as 11 and starts the
    // drag.
    if (m_pressed.isValid() && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        const int row = m_pressed.row();
        // Cleared before the drag, since exec() runs its own event loop and a later release must
        // not count as a tap. The row is read first because clearing loses it.
        m_pressed = QPersistentModelIndex();
        startRowDrag(row, m_pressPos - visualRect(m_rows.index(row)).topLeft());
        return;
    }
    RowListView::mouseMoveEvent(event);
}

void InboxListView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    const bool click = m_pressed.isValid() && event->button() == Qt::LeftButton && at == m_pressed
        && ChipDelegate::chipRect(visualRect(at)).contains(event->position().toPoint());
    m_pressed = QPersistentModelIndex();
    if (click)
        tap(at.row(), event->modifiers());
}

// Qt sends the second press of a double click here instead of to mousePressEvent(); recording it
// as a press lets the release that follows make the tap.
void InboxListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second click is a second tap, as on the chip.
    mousePressEvent(event);
}

void InboxListView::startRowDrag(int row, QPoint hotSpot)
{
    // Names, size and picture are taken before exec(), during which a refresh may reset the rows.
    const QStringList names = dragNamesForRow(row);
    const QSize chip = ChipDelegate::chipRect(visualRect(m_rows.index(row))).size();
    // The drag's owner is the window, which outlives any reset a refresh makes.
    auto *drag = new QDrag(window());
    drag->setMimeData(MultiSession::mimeData(names));
    drag->setPixmap(ChipPainter::dragPreview(m_rows.lookAt(row), chip, names.size(), devicePixelRatioF(), this));
    drag->setHotSpot(hotSpot + QPoint(0, ChipPainter::previewLift(names.size())));
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

void InboxListView::contextMenuEvent(QContextMenuEvent *event)
{
    QModelIndex at;
    QPoint where = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        at = indexAt(viewport()->mapFromGlobal(event->globalPos()));
        if (at.isValid())
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    } else {
        // From the keyboard: the current row's menu, opened at that row.
        at = currentIndex();
        if (at.isValid()) {
            // The scroll comes first, because visualRect() depends on the scroll position and the
            // menu opens at the row's center.
            scrollTo(at);
            where = viewport()->mapToGlobal(visualRect(at).center());
        }
    }
    if (!at.isValid())
        return;
    QMenu *menu = menuForRow(at.row(), this);
    if (!menu)
        return;
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(where);
}
