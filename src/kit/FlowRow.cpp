/*
 * Lays items out from left to right and starts a new row when the width runs out. flowLayout() is
 * plain arithmetic on sizes, and the measuring methods and setGeometry() share it, so the height
 * reported for a width matches the rows placed in it. The layout owns its items until takeAt()
 * hands one to the caller.
 */
#include "kit/FlowRow.h"

#include <QWidget>

FlowPlacement flowLayout(const QList<QSize> &sizes, int spacing, int rowSpacing, std::optional<int> width)
{
    FlowPlacement out;
    out.origins.reserve(sizes.size());
    qint64 x = 0;
    qint64 y = 0;
    qint64 rowHeight = 0;
    for (const QSize &size : sizes) {
        // With width 100, spacing 10 and three items of 40, the second ends at 90 and fits; the
        // third would end at 140 and wraps. The x > 0 test keeps an item wider than the row at the
        // start of its row instead of leaving an empty row above it.
        if (width && x > 0 && x + size.width() > *width) {
            y += rowHeight + rowSpacing;
            x = 0;
            rowHeight = 0;
        }
        out.origins.append(QPoint(int(x), int(y)));
        x += size.width() + spacing;
        rowHeight = std::max<qint64>(rowHeight, size.height());
    }
    // Without a width, x still includes the spacing after the last item: two items of 40 with
    // spacing 10 give 100, which sizeHint() cuts to 90.
    out.size = QSize(width ? *width : int(x), int(y + rowHeight));
    return out;
}

FlowRow::FlowRow(int spacing, int rowSpacing, QWidget *parent)
    : QLayout(parent), m_spacing(spacing), m_rowSpacing(rowSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowRow::~FlowRow()
{
    // Deletes the items only; the widgets belong to their parent widget.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowRow::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *FlowRow::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

void FlowRow::clear()
{
    while (QLayoutItem *item = takeAt(0)) {
        // Unlike the destructor, this deletes the widgets too. An item without a widget returns
        // null here, which delete ignores.
        delete item->widget();
        delete item;
    }
}

QList<QSize> FlowRow::itemSizes() const
{
    QList<QSize> sizes;
    sizes.reserve(m_items.size());
    // A hidden item keeps a zero-sized entry, so that sizes and origins stay matched to m_items by
    // index.
    for (const QLayoutItem *item : m_items)
        sizes.append(item->isEmpty() ? QSize(0, 0) : item->sizeHint());
    return sizes;
}

QSize FlowRow::marginsSize() const
{
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

int FlowRow::heightForWidth(int width) const
{
    const QSize margins = marginsSize();
    return flowLayout(itemSizes(), m_spacing, m_rowSpacing, width - margins.width()).size.height() + margins.height();
}

QSize FlowRow::sizeHint() const
{
    // The single-row size, without the trailing spacing the open-width rule counts.
    QSize size = flowLayout(itemSizes(), m_spacing, m_rowSpacing, std::nullopt).size;
    if (!m_items.isEmpty())
        size.rwidth() -= m_spacing;
    return size + marginsSize();
}

QSize FlowRow::minimumSize() const
{
    // The widest item sets the minimum, as each item could stand in a row of its own. The height
    // is left to heightForWidth().
    int widest = 0;
    for (const QSize &size : itemSizes())
        widest = std::max(widest, size.width());
    return QSize(widest, 0) + marginsSize();
}

void FlowRow::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    // The same sizes serve for placing and for the final rectangles, so the two can't disagree.
    const QList<QSize> sizes = itemSizes();
    const FlowPlacement placed = flowLayout(sizes, m_spacing, m_rowSpacing, inner.width());
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(QRect(inner.topLeft() + placed.origins[i], sizes[i]));
}
