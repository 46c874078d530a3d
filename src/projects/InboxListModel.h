#pragma once

#include "projects/ChipPainter.h"

#include <QAbstractListModel>

class ProjectsBoardModel;

// The Unassigned inbox as rows: one per shown session, in the board's order, with each
// row's look worked out once per change so painting never formats anything. It reads
// the board model and writes nothing.
class InboxListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { SecondsRole = Qt::UserRole + 1, SelectedRole };

    explicit InboxListModel(ProjectsBoardModel &board, QObject *parent = nullptr);

    // Follows the board's shown sessions: a new order resets the rows, the same order
    // only repaints them, so a refresh keeps the view's current row and scroll place.
    void reload();
    // Follows the board's selection.
    void reloadSelection();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const SessionSummary &summaryAt(int row) const { return m_rows.at(row); }
    const ChipPainter::Look &lookAt(int row) const { return m_looks.at(row); }
    QString nameAt(int row) const { return m_rows.at(row).name; }
    int rowOf(const QString &name) const { return m_index.value(name, -1); }
    QStringList names() const;

private:
    void relook();

    ProjectsBoardModel &m_board;
    QList<SessionSummary> m_rows;
    QList<ChipPainter::Look> m_looks;
    QHash<QString, int> m_index;
};
