#pragma once

#include <QStyledItemDelegate>

// One log of the session card: date, application, the "billed" and "manual" chips
// and the duration, with a hairline between rows. Every row has the same height.
class ArchiveLogDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int rowHeight();
    // The chips a log shows, in order.
    static QStringList chips(bool billed, bool manual);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
