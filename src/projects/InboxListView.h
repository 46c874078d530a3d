#pragma once

#include "projects/ProjectSessionChip.h"

#include "kit/RowListView.h"

class InboxListModel;
class BoardSheetOpener;
class ProjectsBoard;

// The Unassigned sessions as one list: a delegate paints each row as a chip. The list
// is one Tab stop; inside it the keys do what the mouse does (Space a click, Ctrl+Space
// a Ctrl-click, Shift+arrows a Shift-click on the row reached), and the Menu key or
// Shift+F10 opens the current row's menu. Dragging a row carries the rows a drag of
// that chip would.
class InboxListView : public RowListView
{
    Q_OBJECT
public:
    InboxListView(InboxListModel &rows, ProjectsBoard &board, BoardSheetOpener &sheets, QWidget *parent = nullptr);

    static constexpr int kRowGap = 8;

    // The menu the row would open; none when it has no items. Owned by the caller.
    QMenu *menuForRow(int row, QWidget *parent = nullptr) const;
    // What a drag starting on the row carries.
    QStringList dragNamesForRow(int row) const;
    QString currentName() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void tap(int row, Qt::KeyboardModifiers modifiers);
    void moveCurrent(int step, bool extend);
    void startRowDrag(int row, QPoint hotSpot);
    ProjectSessionChip::Inputs inputsFor(int row) const;
    ProjectSessionChip::Actions actionsFor(const QString &name) const;

    InboxListModel &m_rows;
    ProjectsBoard &m_board;
    BoardSheetOpener &m_sheets;
    QPersistentModelIndex m_pressed;
    QPoint m_pressPos;
};
