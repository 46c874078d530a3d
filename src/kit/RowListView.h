#pragma once

#include <QListView>
#include <functional>

class QMenu;

// A list whose rows a delegate paints in full: no frame, no background of its own,
// no item selection (the screen's model keeps that), smooth scrolling, and hover
// reported to the delegate. Rows of one height let it lay out thousands at once.
class RowListView : public QListView
{
    Q_OBJECT
public:
    explicit RowListView(const QString &accessibleName, QWidget *parent = nullptr);

    // A secondary click on a row pops up the menu `build` makes for it; the menu
    // deletes itself once closed.
    void setRowMenu(std::function<QMenu *(const QModelIndex &)> build);

private:
    std::function<QMenu *(const QModelIndex &)> m_buildMenu;
};
