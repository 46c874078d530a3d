#pragma once

#include "models/ProjectsBoardModel.h"

#include <QDialog>
#include <QHash>
#include <QObject>
#include <QPointer>

class BoardSheets;
class ProjectInspectorSheet;
class BrandAlert;
class QWidget;

// Opens the board's sheets as its fields ask and clears each field when its sheet
// closes, whichever way. A sheet's close never clears a field that a later sheet set.
// Split, merge, delete and a chip's Inspect open over the inspector while it is open;
// the inspector follows every refresh instead of being rebuilt.
class BoardSheetWiring : public QObject
{
    Q_OBJECT
public:
    BoardSheetWiring(ProjectsBoardModel &model, BoardSheets &sheets, QWidget *board);

    QDialog *sheet(BoardSheet which) const { return m_open.value(which); }
    ProjectInspectorSheet *inspector() const;
    BrandAlert *deleteAlert() const;

    // A chip's "Inspect…": the session inspect sheet over whatever is in front.
    void inspectSession(const QString &name);

private:
    void sync();
    void syncInspector();
    QWidget *inFront() const;
    void track(BoardSheet which, QDialog *dialog);
    QDialog *open(BoardSheet which);
    QDialog *openDeleteAlert(const SessionSummary &session);
    bool wanted(BoardSheet which) const;

    ProjectsBoardModel &m_model;
    BoardSheets &m_sheets;
    QWidget *m_board;
    QHash<BoardSheet, QPointer<QDialog>> m_open;
    bool m_syncing = false;
    bool m_again = false;
};
