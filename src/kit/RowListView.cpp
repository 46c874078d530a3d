#include "kit/RowListView.h"

#include <QMenu>

RowListView::RowListView(const QString &accessibleName, QWidget *parent) : QListView(parent)
{
    setAccessibleName(accessibleName);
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
}

void RowListView::setRowMenu(std::function<QMenu *(const QModelIndex &)> build)
{
    if (!m_buildMenu) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
            const QModelIndex index = indexAt(pos);
            if (!index.isValid() || !m_buildMenu)
                return;
            QMenu *menu = m_buildMenu(index);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(viewport()->mapToGlobal(pos));
        });
    }
    m_buildMenu = std::move(build);
}
