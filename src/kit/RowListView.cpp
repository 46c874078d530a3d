#include "kit/RowListView.h"

#include "kit/FocusChildEvent.h"
#include "kit/FocusRing.h"
#include "kit/RowListAccessible.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

RowListView::RowListView(const QString &accessibleName, QWidget *parent) : QListView(parent)
{
    RowListAccessible::follow(this);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    QPalette transparent = palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);
    FocusRing::follow();
}

void RowListView::setRowMenu(std::function<QMenu *(const QModelIndex &)> build)
{
    m_buildMenu = std::move(build);
}

void RowListView::showCurrentRow(int row)
{
    if (!model())
        return;
    const QModelIndex index = model()->index(row, 0, rootIndex());
    if (index == currentIndex())
        return;
    m_quiet = true;
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        selectionModel()->clearCurrentIndex();
    m_quiet = false;
    if (index.isValid())
        scrollTo(index);
}

void RowListView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (mods == Qt::NoModifier && current.isValid()) {
            Q_EMIT rowActivated(current);
            return;
        }
        break;
    case Qt::Key_F10:
        if (mods == Qt::ShiftModifier) {
            popUpMenu(current, visualRect(current).center());
            return;
        }
        break;
    case Qt::Key_Menu:
        popUpMenu(current, visualRect(current).center());
        return;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void RowListView::contextMenuEvent(QContextMenuEvent *event)
{
    // The Menu key may also arrive as a menu request at the pointer; the key has
    // already opened the current row's menu.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        if (!QApplication::activePopupWidget())
            popUpMenu(currentIndex(), visualRect(currentIndex()).center());
        return;
    }
    // A click's request arrives through the viewport, in its coordinates.
    popUpMenu(indexAt(event->pos()), event->pos());
}

void RowListView::popUpMenu(const QModelIndex &index, const QPoint &viewportPos)
{
    if (!index.isValid() || !m_buildMenu)
        return;
    QMenu *menu = m_buildMenu(index);
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(viewport()->mapToGlobal(viewportPos));
}

void RowListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // QListView adds only a focus event for the new row, even while the keyboard
    // is elsewhere (a filter pill, the sidebar) and the screen moved the row.
    if (hasFocus())
        QListView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
    if (!m_quiet && current.isValid())
        Q_EMIT currentRowChanged(current);
}

void RowListView::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    // Entering the list, a reader goes on to the row the keys act on.
    FocusChildEvent::sendLater(this, [this] { return currentIndex().isValid() ? currentIndex().row() : -1; });
}
