/*
 * Measures and paints the rows of a list from the same helper functions, so the height promised by
 * sizeHint fits what paint draws. sizeHint works out a height once per combination of texts, fonts
 * and width and keeps it in a table shared by all delegates; paint lays the number out again each
 * time. Any change to a gap, font or padding has to reach both. The table has no lock, so it
 * belongs to the GUI thread.
 */
#include "invoicing/InvoiceRowDelegate.h"

#include "kit/FocusRing.h"
#include "invoicing/InvoiceStatusPill.h"
#include "invoicing/InvoicesListModel.h"
#include "invoicing/InvoicesTexts.h"
#include "style/BrandColor.h"
#include "style/BrandFont.h"

#include <QAbstractItemView>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 9;
constexpr int kColumnGap = 10 + 8; // stack spacing plus the spacer's minimum
constexpr int kBadgePadX = 6;
constexpr int kBadgePadY = 1;

// A wrapping text laid out once for both measuring and drawing.
struct Wrapped
{
    // Lines are placed from the origin downwards, and the caller gives the real position when
    // drawing.
    Wrapped(const QString &text, const QFont &font, qreal width) : layout(text, font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Narrow rows could ask for a width of zero or less; at least 1 is passed on.
            line.setLineWidth(qMax<qreal>(1, width));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        // However little text there is, the height is at least one line of the font.
        height = qMax(y, QFontMetricsF(font).height());
    }
    QTextLayout layout;
    qreal height = 0;
};

// Null when the index belongs to another kind of model or lies past the last row; both callers
// check for it. The pointer leads into the model's own data, so use it at once and do not keep it.
const InvoiceRow *rowAt(const QModelIndex &index)
{
    const auto *model = qobject_cast<const InvoicesListModel *>(index.model());
    return model && index.row() < model->rowCount() ? &model->row(index.row()) : nullptr;
}

QSizeF badgeSize(const QString &text)
{
    const QFontMetricsF metrics(InvoiceRowDelegate::badgeFont());
    return QSizeF(metrics.horizontalAdvance(text) + 2 * kBadgePadX, metrics.height() + 2 * kBadgePadY);
}

qreal rightColumnWidth(const InvoiceRow &rec)
{
    const qreal total = QFontMetricsF(BrandFont::bodyBold()).horizontalAdvance(InvoicesTexts::total(rec.record));
    // The wider of the two texts sets the column: a total of 60 beside a badge of 70 + 2 * 6 = 82
    // gives 82.
    return qMax(total, badgeSize(InvoicesTexts::badge(rec)).width());
}

qreal rightColumnHeight(const InvoiceRow &rec)
{
    return QFontMetricsF(BrandFont::bodyBold()).height() + 4 + badgeSize(InvoicesTexts::badge(rec)).height();
}

qreal leftWidthFor(const InvoiceRow &rec, qreal rowWidth)
{
    // With a right column of 82, a row of 300 leaves 300 - 24 - 18 - 82 = 176 for the number. A
    // row of 120 would leave -4, so the floor of 24 applies.
    return qMax<qreal>(24, rowWidth - 2 * kPadX - kColumnGap - rightColumnWidth(rec));
}

// sizeHint wraps the number by this width while paint uses the width of the item's rectangle. The
// two must agree, or the number could break into more lines than the height allows for.
int viewWidth(const QStyleOptionViewItem &option)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

// A row's height follows from its texts, the fonts and the view's width alone.
QString rowHeightKey(const InvoiceRow &rec, int width)
{
    // The separator keeps neighbouring parts apart: without it "1" and "23" would give the same
    // key as "12" and "3". The client is left out because it takes one line whatever it says.
    // Anything new that affects the height must be added here.
    return QString::number(width) + QChar(0x1f) + BrandFont::bodyBold().key() + QChar(0x1f)
        + BrandFont::caption().key() + QChar(0x1f) + InvoiceRowDelegate::badgeFont().key() + QChar(0x1f)
        + InvoicesTexts::number(rec.record) + QChar(0x1f)
        + InvoicesTexts::total(rec.record) + QChar(0x1f) + InvoicesTexts::badge(rec);
}

constexpr qsizetype kMaxKeptHeights = 8192;

QHash<QString, int> &rowHeights()
{
    static QHash<QString, int> heights;
    return heights;
}

} // namespace

QFont InvoiceRowDelegate::badgeFont()
{
    return BrandFont::system(10, QFont::Bold);
}

QSize InvoiceRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const InvoiceRow *rec = rowAt(index);
    if (!rec)
        return QStyledItemDelegate::sizeHint(option, index);
    const int width = viewWidth(option);
    // The list lays out every row on each new screen; shaping each number and total
    // again is what made an Invoices visit stall, so heights outlive the screen.
    const QString key = rowHeightKey(*rec, width);
    if (const auto found = rowHeights().constFind(key); found != rowHeights().cend())
        return QSize(width, *found);
    const Wrapped number(InvoicesTexts::number(rec->record), BrandFont::bodyBold(), leftWidthFor(*rec, width));
    const qreal left = number.height + 2 + QFontMetricsF(BrandFont::caption()).height();
    const qreal height = qMax(left, rightColumnHeight(*rec)) + 2 * kPadY;
    // A left column of 16 + 2 + 13 = 31 and a right one of 16 + 4 + 14 = 34 give 34 + 18 = 52, and
    // 54 with the gap. Fractions round up, so 52.3 becomes 53 before the gap is added.
    const int rowHeight = qCeil(height) + kRowGap;
    // The whole table is dropped when full, which bounds its size; heights still in use are simply
    // measured again.
    if (rowHeights().size() >= kMaxKeptHeights)
        rowHeights().clear();
    rowHeights().insert(key, rowHeight);
    return QSize(width, rowHeight);
}

void InvoiceRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const InvoiceRow *rec = rowAt(index);
    if (!rec)
        return;
    const QWidget *where = option.widget;
    // The model's role decides the selected look, not the selected flag in option.state.
    const bool selected = index.data(InvoicesListModel::SelectedRole).toBool();
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    const InvoiceStanding standing = InvoicesTexts::standing(*rec);
    const QRectF row = QRectF(option.rect).adjusted(0, 0, 0, -kRowGap);

    // The view's painter is shared with other rows, so pen, brush and font are put back at the
    // end. The early return above comes before the save and needs no restore.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(row, 6, 6);
    if (selected)
        painter->fillPath(background, BrandColor::panel2().in(where));
    else if (hovering) {
        QColor hover = BrandColor::panel().in(where);
        hover.setAlphaF(0.6f);
        painter->fillPath(background, hover);
    }
    FocusRing::paintRow(*painter, option, row, 6);

    const QRectF content = row.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    const qreal rightWidth = rightColumnWidth(*rec);
    const qreal leftWidth = leftWidthFor(*rec, option.rect.width());

    // Left column: number (wraps), client (one line, elided).
    const Wrapped number(InvoicesTexts::number(rec->record), BrandFont::bodyBold(), leftWidth);
    const qreal leftHeight = number.height + 2 + QFontMetricsF(BrandFont::caption()).height();
    // Both columns are centred on their own: in a content height of 34, a left column of 31 starts
    // 1.5 lower than the right one.
    qreal y = content.top() + (content.height() - leftHeight) / 2;
    painter->setPen(selected ? BrandColor::amber() : BrandColor::text().in(where));
    number.layout.draw(painter, QPointF(content.left(), y));
    y += number.height + 2;
    QColor clientColor = selected ? BrandColor::amber() : BrandColor::muted().in(where);
    if (selected)
        clientColor.setAlphaF(0.85f);
    painter->setPen(clientColor);
    painter->setFont(BrandFont::caption());
    const QFontMetricsF captionMetrics(BrandFont::caption());
    const QString client = captionMetrics.elidedText(InvoicesTexts::client(rec->record), Qt::ElideRight, leftWidth);
    painter->drawText(QRectF(content.left(), y, leftWidth, captionMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, client);

    // Right column: total over the badge, both trailing.
    const qreal rightHeight = rightColumnHeight(*rec);
    y = content.top() + (content.height() - rightHeight) / 2;
    const qreal totalHeight = QFontMetricsF(BrandFont::bodyBold()).height();
    painter->setFont(BrandFont::bodyBold());
    // A paid total stays green on a selected row too, while number and client turn amber.
    painter->setPen(standing == InvoiceStanding::paid ? BrandColor::green() : BrandColor::text().in(where));
    painter->drawText(QRectF(content.right() - rightWidth, y, rightWidth, totalHeight),
                      Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, InvoicesTexts::total(rec->record));
    y += totalHeight + 4;
    const QString badge = InvoicesTexts::badge(*rec);
    const QSizeF size = badgeSize(badge);
    // The capsule is as wide as its own text needs and sits on the right edge, even when the total
    // above makes the column wider.
    const QRectF capsule(content.right() - size.width(), y, size.width(), size.height());
    QColor tint = InvoiceStatusPill::tint(standing);
    QColor fill = tint;
    // The fade is applied to a copy, since the badge text is drawn in the full tint.
    fill.setAlphaF(0.18f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(capsule, size.height() / 2, size.height() / 2);
    painter->setPen(tint);
    painter->setFont(badgeFont());
    painter->drawText(capsule, Qt::AlignCenter | Qt::TextSingleLine, badge);
    painter->restore();
}
