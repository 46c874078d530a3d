#pragma once

#include <QAbstractListModel>

class ArchiveData;
struct ArchiveGroup;

// The groups the search lets through, one row each, read straight from the model;
// the view never holds a group of its own.
class ArchiveListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, SelectedRole };

    explicit ArchiveListModel(ArchiveData &data, QObject *parent = nullptr);

    const ArchiveGroup &group(int row) const;
    // The row of the group with that name, or -1 when the search hides it.
    int rowOf(const QString &name) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    void selectionChanged();

    ArchiveData &m_data;
    int m_selectedRow = -1;
};
