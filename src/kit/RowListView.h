#pragma once

#include <QListView>
#include <functional>

class QMenu;

// A list whose rows a delegate paints in full: no frame, no background of its own,
// no item selection (the screen's model keeps that), smooth scrolling, and hover
// reported to the delegate. Rows of one height let it lay out thousands at once.
// It is one keyboard stop: the arrow keys move its current row, which the delegate
// marks with FocusRing::paintRow, Return and Space act on it as a click does, and
// the Menu key and Shift+F10 open the current row's menu. A screen reader hears of
// the current row as the focus only while the list has the keyboard.
class RowListView : public QListView
{
    Q_OBJECT
public:
    explicit RowListView(const QString &accessibleName, QWidget *parent = nullptr);

    // A secondary click on a row, or the menu keys on the current one, pops up the
    // menu `build` makes for it; the menu deletes itself once closed.
    void setRowMenu(std::function<QMenu *(const QModelIndex &)> build);

    // Moves the current row without telling anyone: the screen following its own model.
    void showCurrentRow(int row);

Q_SIGNALS:
    // The keyboard's click: Return, Enter or Space on the current row.
    void rowActivated(const QModelIndex &index);
    // The current row moved, by a key or a click; never for showCurrentRow.
    void currentRowChanged(const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void popUpMenu(const QModelIndex &index, const QPoint &viewportPos);

    std::function<QMenu *(const QModelIndex &)> m_buildMenu;
    bool m_quiet = false;
};
