#pragma once

#include <QWidget>

class InboxListModel;
class InboxListView;
class OneLineLabel;
class BoardSheetOpener;
class ProjectsBoard;
class TextButton;

// The Unassigned column's content: the empty text, the selection bar and the list of
// shown sessions. The rows live in a model, so a board with thousands of unassigned
// names builds no widget per name, and a refresh in the middle of a drag or a menu
// pulls nothing out from under it.
class InboxList : public QWidget
{
    Q_OBJECT
public:
    InboxList(ProjectsBoard &board, BoardSheetOpener &sheets, QWidget *parent = nullptr);

    void rebuild();
    void updateSelection();

    InboxListView *view() const { return m_view; }
    InboxListModel *rows() const { return m_rows; }
    QStringList chipOrder() const;
    QString emptyText() const;
    bool selectionBarShown() const;
    QString selectionCountText() const;
    TextButton *clearButton() const { return m_clear; }

private:
    ProjectsBoard &m_board;
    InboxListModel *m_rows;
    InboxListView *m_view;
    OneLineLabel *m_empty;
    QWidget *m_selectionBar;
    OneLineLabel *m_selectedCount;
    TextButton *m_clear;
};
