#pragma once

#include <QStyledItemDelegate>

// Draws one span of the inspect sheet on its rounded panel: the application's badge,
// its name, the project line and the times on the left, the duration on the right.
class SpanLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
