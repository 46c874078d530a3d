/*
 * Builds the Unassigned column's content and keeps it in step with the board. Rows go from the
 * board through the model into the view, and the empty text and the list take turns showing.
 * rebuild() reloads the rows, restores the current one and ends in updateSelection(), which is
 * enough by itself when just the selection changed. The selection lives in the board, so the bar
 * and the chips read the same set.
 */
#include "projects/InboxList.h"

#include "kit/OneLineLabel.h"
#include "models/ProjectsBoard.h"
#include "projects/InboxListModel.h"
#include "projects/InboxListView.h"
#include "projects/ProjectsTexts.h"
#include "projects/TextButton.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>

using namespace Qt::StringLiterals;

InboxList::InboxList(ProjectsBoard &board, BoardSheetOpener &sheets, QWidget *parent)
    : QWidget(parent), m_board(board)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(8);

    m_empty = new OneLineLabel(QString(), BrandFont::small(), Ink::of(BrandColor::hint()), this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(0, 18, 0, 18);
    layout->addWidget(m_empty);

    m_selectionBar = new QWidget(this);
    auto *bar = new QHBoxLayout(m_selectionBar);
    bar->setContentsMargins(2, 0, 2, 0);
    bar->setSpacing(8);
    QFont countFont = BrandFont::small();
    countFont.setWeight(QFont::DemiBold);
    m_selectedCount = new OneLineLabel(QString(), countFont, Ink::of(BrandColor::blue()), m_selectionBar);
    bar->addWidget(m_selectedCount);
    auto *hint = new OneLineLabel(u"\u00B7 drag any selected chip to move them together"_s, BrandFont::small(),
                                  Ink::of(BrandColor::hint()), m_selectionBar);
    bar->addWidget(hint, 1);
    m_clear = new TextButton(u"Clear"_s, m_selectionBar);
    m_clear->setTextFont(BrandFont::small());
    m_clear->setInk(Ink::of(BrandColor::muted()));
    // The click changes the board alone; the bar and the chips show it once updateSelection()
    // runs.
    connect(m_clear, &QAbstractButton::clicked, this, [this] { m_board.selection().clearSelection(); });
    bar->addWidget(m_clear);
    layout->addWidget(m_selectionBar);

    m_rows = new InboxListModel(board, this);
    m_view = new InboxListView(*m_rows, board, sheets, this);
    layout->addWidget(m_view, 1);
    // Never fewer than three chips in sight, with the selection bar over them.
    setMinimumHeight(3 * (ProjectSessionChip::kHeight + InboxListView::kRowGap) + layout->spacing()
                     + m_selectionBar->sizeHint().height() + layout->contentsMargins().bottom());
    // Clear is created before the view, so without this Tab would reach it first.
    setTabOrder(m_view, m_clear);
}

void InboxList::rebuild()
{
    // The keyboard's place survives a refresh that reorders the rows; when its session
    // went elsewhere, the row now in its place takes it.
    const QString current = m_view->currentName();
    // Name and row are both read before reload(), since a model reset drops the current index.
    const int place = m_view->currentIndex().row();
    m_rows->reload();
    int row = m_rows->rowOf(current);
    // With row 4 current and its session gone, three remaining rows give min(4, 2) = 2. With no
    // rows left the result is -1 and nothing becomes current.
    if (row < 0 && place >= 0)
        row = std::min(place, m_rows->rowCount() - 1);
    // After a reload in the same order the current row already matches and is left alone.
    if (row >= 0 && m_view->currentIndex().row() != row)
        m_view->selectionModel()->setCurrentIndex(m_rows->index(row), QItemSelectionModel::NoUpdate);
    const bool empty = m_rows->rowCount() == 0;
    m_empty->setText(ProjectsTexts::inboxEmpty(m_board.data().hideBilled()));
    m_empty->setVisible(empty);
    m_view->setVisible(!empty);
    updateSelection();
}

void InboxList::updateSelection()
{
    const qsizetype selected = m_board.selection().selection().names.size();
    m_selectionBar->setVisible(selected > 0);
    m_selectedCount->setText(ProjectsTexts::selectedCount(selected));
    m_rows->reloadSelection();
}

QStringList InboxList::chipOrder() const
{
    return m_rows->names();
}

QString InboxList::emptyText() const
{
    // isVisibleTo() asks whether the label would show if this list did, so the answer holds even
    // before the window is on screen.
    return m_empty->isVisibleTo(this) ? m_empty->text() : QString();
}

bool InboxList::selectionBarShown() const
{
    return m_selectionBar->isVisibleTo(this);
}

QString InboxList::selectionCountText() const
{
    return m_selectedCount->text();
}
