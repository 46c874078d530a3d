/*
 * Holds a copy of one group and serves its logs as flat rows, with a text for each row made by
 * ArchiveTexts.
 */
#include "archive/ArchiveLogModel.h"

#include "archive/ArchiveTexts.h"

void ArchiveLogModel::setGroup(const ArchiveGroup &group)
{
    // A reset makes attached views drop their current index and lay out again, so an equal group
    // must not cause one.
    if (group == m_group)
        return;
    beginResetModel();
    m_group = group;
    endResetModel();
}

int ArchiveLogModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child level, which a list does not have. A group without a source has
    // no rows, which covers the time before the first setGroup.
    return parent.isValid() || !m_group.source ? 0 : int(m_group.logCount());
}

QVariant ArchiveLogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const LogRow &row = log(index.row());
        return ArchiveTexts::logDate(row) + QLatin1Char(' ') + ArchiveTexts::logApp(row) + QLatin1Char(' ')
               + ArchiveTexts::logDuration(row);
    }
    return QVariant();
}
