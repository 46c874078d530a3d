#pragma once

#include <QStyledItemDelegate>

// Paints one session of the Archive list: state glyph, name over "n logs · date",
// total at the trailing edge, on the selection or hover background. Every row has
// the same height, so the list can lay out thousands of them at once.
class ArchiveRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Space between two rows, part of each row's height so that it takes clicks too.
    static constexpr int kRowGap = 2;
    static int rowHeight();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
