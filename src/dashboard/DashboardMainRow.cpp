/*
 * Lays out two widgets in one box layout and turns its direction when the row's own width crosses
 * the limit in DashboardTexts::mainRowWide. The constructor sets up the wide form, matching
 * m_wide's initial value, so setWide acts only on a real change.
 */
#include "dashboard/DashboardMainRow.h"

#include "dashboard/DashboardTexts.h"

#include <QBoxLayout>
#include <QResizeEvent>

DashboardMainRow::DashboardMainRow(QWidget *card, QWidget *list, QWidget *parent) : QWidget(parent), m_list(list)
{
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(16);
    m_layout->addWidget(card, 1, Qt::AlignTop);
    m_layout->addWidget(list, 0, Qt::AlignTop);
    m_list->setFixedWidth(DashboardTexts::kListWidth);
}

void DashboardMainRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setWide(DashboardTexts::mainRowWide(event->size().width()));
}

void DashboardMainRow::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    m_layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (wide) {
        m_list->setFixedWidth(DashboardTexts::kListWidth);
    } else {
        // setFixedWidth pinned both the minimum and the maximum, so both must be released for the
        // stacked list to fill the row.
        m_list->setMinimumWidth(0);
        m_list->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Side by side, top alignment keeps each widget at its own height; stacked, no alignment lets
    // each fill its cell.
    for (int i = 0; i < m_layout->count(); ++i)
        m_layout->setAlignment(m_layout->itemAt(i)->widget(), wide ? Qt::AlignTop : Qt::Alignment());
}
