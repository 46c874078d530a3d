#pragma once

#include <QStyledItemDelegate>

struct InvoiceRecord;

// Paints one invoice row: number and client on the left, total and status badge
// on the right, on the selection or hover background. The number wraps; the
// client stays on one line.
class InvoiceRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Space left between two rows, part of each row's height.
    static constexpr int kRowGap = 2;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QFont badgeFont();
};
