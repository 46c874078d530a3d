/*
 * Keeps the inbox selection and the drag hover state in step with the board and announces their
 * changes. Taps, assignments and new snapshots each work on a copy of the selection, let
 * BoardRules change it, and hand it to one setter that stores it and signals. Hover state is kept
 * apart from the selection and has its own signal.
 */
#include "models/BoardSelectionModel.h"

#include "models/BoardSnapshotModel.h"

BoardSelectionModel::BoardSelectionModel(const BoardSnapshotModel &data, QObject *parent)
    : QObject(parent), m_data(data)
{
    // Pruning on each snapshot change keeps names that left the inbox from staying selected.
    connect(&data, &BoardSnapshotModel::changed, this, &BoardSelectionModel::prune);
}

void BoardSelectionModel::prune()
{
    BoardSelection selection = m_selection;
    BoardRules::prune(selection, m_data.snapshot().inbox.names);
    setSelection(std::move(selection));
}

void BoardSelectionModel::setSelection(BoardSelection selection)
{
    // An unchanged selection sends no signal, so a refresh that prunes nothing stays silent.
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    Q_EMIT selectionChanged();
}

void BoardSelectionModel::handleInboxTap(const QString &name, Qt::KeyboardModifiers modifiers)
{
    // Shift ranges follow the rows as shown now, so the names are collected afresh for each tap.
    QStringList shown;
    const InboxRows &rows = m_data.inboxShown();
    shown.reserve(rows.size());
    for (const InboxRow &row : rows.rows)
        shown.append(row.summary.name);
    BoardSelection selection = m_selection;
    BoardRules::tap(selection, name, modifiers.testFlag(Qt::ShiftModifier),
                    modifiers & (Qt::ControlModifier | Qt::MetaModifier), shown);
    setSelection(std::move(selection));
}

void BoardSelectionModel::clearSelection()
{
    setSelection({});
}

QStringList BoardSelectionModel::orderedSelection() const
{
    return BoardRules::orderedSelection(m_data.unassignedShown(), m_selection);
}

QStringList BoardSelectionModel::dragNamesFor(const QString &name) const
{
    if (m_selection.names.contains(name) && m_selection.names.size() > 1)
        return orderedSelection();
    return {name};
}

void BoardSelectionModel::assigned(const QStringList &names)
{
    BoardSelection selection = m_selection;
    BoardRules::afterAssign(selection, names);
    setSelection(std::move(selection));
}

void BoardSelectionModel::setCardHovered(const QString &projectId, bool hovered)
{
    if (hovered) {
        if (m_dropTargetId == projectId)
            return;
        m_dropTargetId = projectId;
    } else {
        // A drag moving straight to another card may announce that card first.
        if (m_dropTargetId != projectId)
            return;
        m_dropTargetId.reset();
    }
    Q_EMIT dropTargetChanged();
}

void BoardSelectionModel::setInboxTargeted(bool targeted)
{
    // Repeated reports of the same state are dropped. The card target is left as it is.
    if (targeted == m_inboxTargeted)
        return;
    m_inboxTargeted = targeted;
    Q_EMIT dropTargetChanged();
}
