#include "projects/InboxListModel.h"

#include "kit/PlainText.h"
#include "models/ProjectsBoardModel.h"
#include "projects/ProjectsTexts.h"

InboxListModel::InboxListModel(ProjectsBoardModel &board, QObject *parent)
    : QAbstractListModel(parent), m_board(board)
{
}

void InboxListModel::reload()
{
    QList<SessionSummary> rows = m_board.unassignedShown();
    const bool sameOrder = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                      [](const SessionSummary &a, const SessionSummary &b) { return a.name == b.name; });
    if (sameOrder) {
        m_rows = std::move(rows);
        relook();
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    m_index.clear();
    m_index.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        m_index.insert(m_rows.at(i).name, i);
    relook();
    endResetModel();
}

void InboxListModel::reloadSelection()
{
    relook();
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole, Qt::ToolTipRole});
}

void InboxListModel::relook()
{
    const ProjectsBoardSnapshot &snapshot = m_board.snapshot();
    const QSet<QString> &selected = m_board.selection().names;
    m_looks.clear();
    m_looks.reserve(m_rows.size());
    for (const SessionSummary &s : std::as_const(m_rows))
        m_looks.append(ChipPainter::Look::of(s, snapshot.billedNames.contains(s.name), m_board.isSticky(s.name),
                                             selected.contains(s.name)));
}

int InboxListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InboxListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const SessionSummary &s = m_rows.at(index.row());
    const ChipPainter::Look &look = m_looks.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return s.name;
    case SecondsRole:
        return s.seconds;
    case SelectedRole:
        return look.selected;
    case Qt::ToolTipRole: {
        const qsizetype selected = m_board.selection().names.size();
        return PlainText::forAutoText(
            ProjectsTexts::inboxRowToolTip(look.name, ProjectsTexts::chipToolTip(look.selected, selected)));
    }
    case Qt::AccessibleTextRole:
        return ProjectsTexts::chipAccessibleName(look.name, s.seconds);
    case Qt::AccessibleDescriptionRole:
        return ProjectsTexts::inboxRowDescription(look.selected);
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
    for (const SessionSummary &s : m_rows)
        names.append(s.name);
    return names;
}
