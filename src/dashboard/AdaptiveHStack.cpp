#include "dashboard/AdaptiveHStack.h"

#include <QBoxLayout>
#include <QResizeEvent>

AdaptiveHStack::AdaptiveHStack(int spacing, int minGap, QWidget *parent)
    : QWidget(parent), m_spacing(spacing), m_minGap(minGap)
{
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    // The row's width must not become the widget's minimum, or the column could never
    // be chosen; the height follows the arrangement through the layout's hint.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void AdaptiveHStack::addItem(QWidget *item)
{
    m_items.append(item);
    arrange(m_row);
}

bool AdaptiveHStack::rowFits(const QList<int> &idealWidths, int spacing, int minGap, int width)
{
    qint64 need = 0;
    for (const int w : idealWidths)
        need += w;
    if (idealWidths.size() > 1)
        need += qint64(spacing) * (idealWidths.size() - 1) + minGap + spacing; // the gap is an item of its own
    return need <= width;
}

bool AdaptiveHStack::fits(int width) const
{
    QList<int> widths;
    for (const QWidget *item : m_items)
        widths.append(item->sizeHint().width());
    return rowFits(widths, m_spacing, m_minGap, width);
}

QSize AdaptiveHStack::minimumSizeHint() const
{
    int width = 0;
    for (const QWidget *item : m_items)
        width = std::max(width, item->minimumSizeHint().width());
    return QSize(width, 0);
}

void AdaptiveHStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool row = fits(event->size().width());
    if (row != m_row)
        arrange(row);
}

void AdaptiveHStack::arrange(bool row)
{
    m_row = row;
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item; // the widgets stay; only their places go
    m_layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (int i = 0; i < m_items.size(); ++i) {
        m_layout->addWidget(m_items[i], 0, row ? Qt::AlignTop : Qt::AlignLeft);
        if (row && i == 0 && m_items.size() > 1)
            m_layout->addStretch(1);
    }
    updateGeometry();
}
