/*
 * Serves the board's shown sessions to the list view as a flat model. reload() takes over a new
 * set of rows, while whether a row is selected is asked of the board at each call and not stored
 * here. Views learn of a change through the signals sent by reload() and reloadSelection(), so one
 * of them has to run after the board changes.
 */
#include "projects/InboxListModel.h"

#include "kit/PlainText.h"
#include "models/ProjectsBoard.h"
#include "projects/ProjectsTexts.h"

InboxListModel::InboxListModel(const ProjectsBoard &board, QObject *parent)
    : QAbstractListModel(parent), m_board(board)
{
}

void InboxListModel::reload()
{
    const InboxRows &next = m_board.data().inboxShown();
    // Names alone are compared: new seconds for the same sessions still count as the same order.
    const auto sameName = [](const InboxRow &a, const InboxRow &b) { return a.summary.name == b.summary.name; };
    const bool sameOrder = next.rows.size() == m_rows.rows.size()
        && std::equal(next.rows.cbegin(), next.rows.cend(), m_rows.rows.cbegin(), sameName);
    if (sameOrder) {
        m_rows = next;
        // An empty list has no last row to name in the signal.
        if (!m_rows.rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        return;
    }
    // The rows are swapped between the two calls, as a reset drops the views' current and
    // persistent indexes; InboxList::rebuild() restores the current row by name afterwards.
    beginResetModel();
    m_rows = next;
    endResetModel();
}

void InboxListModel::reloadSelection()
{
    // The whole list is announced, since each tool tip also gets the number of selected sessions.
    if (!m_rows.rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole, Qt::ToolTipRole});
}

bool InboxListModel::selected(int row) const
{
    return m_board.selection().selection().names.contains(nameAt(row));
}

ChipPainter::Look InboxListModel::lookAt(int row) const
{
    return ChipPainter::Look::of(m_rows.rows.at(row), selected(row));
}

int InboxListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InboxListModel::data(const QModelIndex &index, int role) const
{
    // An index kept from before a reload can point past the end of a shorter list.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const SessionSummary &s = summaryAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return s.name;
    case SecondsRole:
        return s.seconds;
    case SelectedRole:
        return selected(index.row());
    case Qt::ToolTipRole: {
        const qsizetype count = m_board.selection().selection().names.size();
        return PlainText::forAutoText(ProjectsTexts::inboxRowToolTip(
            lookAt(index.row()).name, ProjectsTexts::chipToolTip(selected(index.row()), count)));
    }
    case Qt::AccessibleTextRole:
        return ProjectsTexts::chipAccessibleName(lookAt(index.row()).name, s.seconds);
    case Qt::AccessibleDescriptionRole:
        return ProjectsTexts::inboxRowDescription(selected(index.row()));
    default:
        return {};
    }
}

Qt::ItemFlags InboxListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList InboxListModel::names() const
{
    QStringList names;
    names.reserve(m_rows.size());
    for (const InboxRow &row : m_rows.rows)
        names.append(row.summary.name);
    return names;
}
