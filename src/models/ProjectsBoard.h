#pragma once

#include "models/BoardEditsModel.h"
#include "models/BoardSelectionModel.h"
#include "models/BoardSheetInputs.h"
#include "models/BoardSnapshotModel.h"

// The Projects board's models, wired together: the derived snapshot, the inbox
// selection and drag over it, and the edits, which write and then refresh the snapshot.
class ProjectsBoard
{
public:
    // Without `logs` the board reads the log itself, in place (checks that drive it turn by turn).
    explicit ProjectsBoard(SessionLogService *logs = nullptr)
        : m_data(logs), m_selection(m_data), m_edits(m_data, m_selection)
    {
    }

    BoardSnapshotModel &data() { return m_data; }
    const BoardSnapshotModel &data() const { return m_data; }
    BoardSelectionModel &selection() { return m_selection; }
    const BoardSelectionModel &selection() const { return m_selection; }
    BoardEditsModel &edits() { return m_edits; }
    BoardSheetInputs sheetInputs() const { return BoardSheetInputs(m_data); }

private:
    BoardSnapshotModel m_data;
    BoardSelectionModel m_selection;
    BoardEditsModel m_edits;
};
