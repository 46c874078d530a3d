#include "kit/ScrollingColumn.h"

#include <QScrollArea>
#include <QVBoxLayout>

QVBoxLayout *installScrollingColumn(QWidget *screen, int spacing)
{
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(screen);
    scroll->setFocusPolicy(Qt::NoFocus); // a container, not a stop
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(spacing);
    scroll->setWidget(content);
    return column;
}
