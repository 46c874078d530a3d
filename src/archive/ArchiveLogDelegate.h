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
    // Where a duration text goes in a row's inner box: at its right edge, in a column
    // that widens for a text too long for it (up to the whole box), never cut.
    static QRectF durationBox(const QRectF &inner, const QString &text);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
