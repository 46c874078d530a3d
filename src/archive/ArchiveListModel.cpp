/*
 * Presents the visible groups of ArchiveData as a flat list for a view, without copying them. Rows
 * are positions in visibleRows(), which in turn holds indexes into groups(). Changes to either
 * list reset the whole model, while a selection change updates just the affected rows.
 * m_selectedRow caches the selected key's row, so data() can answer SelectedRole without a search.
 */
#include "archive/ArchiveListModel.h"

#include "archive/ArchiveTexts.h"
#include "models/ArchiveData.h"

ArchiveListModel::ArchiveListModel(ArchiveData &data, QObject *parent) : QAbstractListModel(parent), m_data(data)
{
    const auto reset = [this] {
        beginResetModel();
        endResetModel();
        const std::optional<QString> key = m_data.selectedKey();
        m_selectedRow = key ? rowOf(*key) : -1;
    };
    connect(&m_data, &ArchiveData::groupsChanged, this, reset);
    connect(&m_data, &ArchiveData::visibleChanged, this, reset);
    connect(&m_data, &ArchiveData::selectionChanged, this, &ArchiveListModel::selectionChanged);
    const std::optional<QString> key = m_data.selectedKey();
    m_selectedRow = key ? rowOf(*key) : -1;
}

// If visibleRows() holds 0, 2, 5, row 1 is group 2. The row must be in range, since at() requires
// a valid index.
const ArchiveGroup &ArchiveListModel::group(int row) const
{
    return m_data.groups().at(m_data.visibleRows().at(row));
}

// Searches the visible groups alone, so a selected group that is filtered out gives -1, the same
// as no selection.
int ArchiveListModel::rowOf(const QString &name) const
{
    const QList<qsizetype> &visible = m_data.visibleRows();
    for (qsizetype i = 0; i < visible.size(); ++i) {
        if (m_data.groups().at(visible.at(i)).name == name)
            return int(i);
    }
    return -1;
}

int ArchiveListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent gets zero rows.
    return parent.isValid() ? 0 : int(m_data.visibleRows().size());
}

QVariant ArchiveListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const ArchiveGroup &g = group(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return g.name;
    case Qt::AccessibleTextRole:
        return g.name + QLatin1Char(' ') + ArchiveTexts::rowSubtitle(g) + QLatin1Char(' ')
               + ArchiveGroups::hoursMinutes(g.totalSeconds);
    case SelectedRole: return index.row() == m_selectedRow;
    default: return QVariant();
    }
}

void ArchiveListModel::selectionChanged()
{
    // Kept so that both the row losing the selection and the one gaining it are announced; either
    // may be -1.
    const int before = m_selectedRow;
    const std::optional<QString> key = m_data.selectedKey();
    m_selectedRow = key ? rowOf(*key) : -1;
    for (int row : {before, m_selectedRow}) {
        if (row >= 0 && row < rowCount())
            Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
    }
}
