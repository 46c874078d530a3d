#pragma once

#include "models/ArchiveGroup.h"

#include <QAbstractListModel>

// The logs of one session, newest first, as list rows: a session can hold thousands.
class ArchiveLogModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Resets only when the logs differ.
    void setGroup(const ArchiveGroup &group);
    LogRow log(int row) const { return m_group.log(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    ArchiveGroup m_group;
};
