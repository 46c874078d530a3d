#pragma once

#include "models/BoardRules.h"

#include <QObject>
#include <optional>

class BoardSnapshotModel;

// The inbox's selection and the drag over the board: which unassigned sessions are
// selected, what a drag of a chip carries, and which card or the inbox a drag hovers.
// A new snapshot keeps only the selected names still in the inbox.
class BoardSelectionModel : public QObject
{
    Q_OBJECT
public:
    explicit BoardSelectionModel(const BoardSnapshotModel &data, QObject *parent = nullptr);

    const BoardSelection &selection() const { return m_selection; }
    void handleInboxTap(const QString &name, Qt::KeyboardModifiers modifiers);
    void clearSelection();
    // The selection in the order the inbox shows it.
    QStringList orderedSelection() const;
    // What a drag of this inbox chip carries: the shown selection when the chip is
    // part of a selection of several, else the chip alone.
    QStringList dragNamesFor(const QString &name) const;
    // Assigned names leave the selection.
    void assigned(const QStringList &names);

    const std::optional<QString> &dropTargetId() const { return m_dropTargetId; }
    void setCardHovered(const QString &projectId, bool hovered);
    bool inboxTargeted() const { return m_inboxTargeted; }
    void setInboxTargeted(bool targeted);

Q_SIGNALS:
    void selectionChanged();
    void dropTargetChanged(); // card or inbox hover

private:
    void setSelection(BoardSelection selection);
    void prune();

    const BoardSnapshotModel &m_data;
    BoardSelection m_selection;
    std::optional<QString> m_dropTargetId;
    bool m_inboxTargeted = false;
};
