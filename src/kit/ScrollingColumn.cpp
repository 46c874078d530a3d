/*
 * Builds see-through scroll areas whose content follows the area's width. create() applies setUp()
 * before handing over any content, and installScrollingColumn() wraps a whole screen this way and
 * returns the inner layout, to which the caller adds its sections.
 */
#include "kit/ScrollingColumn.h"

#include "kit/ScreenHeader.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace ScrollingColumn {

void setUp(QScrollArea *area)
{
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
}

QScrollArea *create(QWidget *parent, QWidget *content)
{
    auto *area = new QScrollArea(parent);
    setUp(area);
    // Tested here because setContent() dereferences `content`.
    if (content)
        setContent(area, content);
    return area;
}

void setContent(QScrollArea *area, QWidget *content)
{
    area->setWidget(content);
    // Has to come after setWidget(), which turns the fill on again.
    content->setAutoFillBackground(false);
}

} // namespace ScrollingColumn

QVBoxLayout *installScrollingColumn(QWidget *screen, int spacing)
{
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(ScreenHeader::kInset, ScreenHeader::kInset, ScreenHeader::kInset, ScreenHeader::kInset);
    column->setSpacing(spacing);
    outer->addWidget(ScrollingColumn::create(screen, content));
    return column;
}
