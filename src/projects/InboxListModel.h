#pragma once

#include "projects/ChipPainter.h"

#include <QAbstractListModel>

class ProjectsBoard;

// The Unassigned inbox as rows: one per shown session, in the board's order. Each row's
// texts come worked out with the board's figures, so a change only swaps rows and
// painting never formats anything. It reads the board model and writes nothing.
class InboxListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { SecondsRole = Qt::UserRole + 1, SelectedRole };

    explicit InboxListModel(const ProjectsBoard &board, QObject *parent = nullptr);

    // Follows the board's shown sessions: a new order resets the rows, the same order
    // only repaints them, so a refresh keeps the view's current row and scroll place.
    void reload();
    // Follows the board's selection.
    void reloadSelection();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const SessionSummary &summaryAt(int row) const { return m_rows.rows.at(row).summary; }
    ChipPainter::Look lookAt(int row) const;
    QString nameAt(int row) const { return summaryAt(row).name; }
    int rowOf(const QString &name) const { return m_rows.rowOf.value(name, -1); }
    QStringList names() const;

private:
    bool selected(int row) const;

    const ProjectsBoard &m_board;
    InboxRows m_rows;
};
