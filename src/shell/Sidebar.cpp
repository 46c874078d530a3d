/*
 * Lays out the sidebar and keeps one selected tab across its rows. Clicks, key presses and
 * accessibility presses on a row arrive at choose(), and arrow keys arrive at step(), which moves
 * the focus and then calls choose() as well. Only choose() emits selectedChanged; setSelected()
 * called from outside updates the rows silently, so the window can answer the signal with it
 * without causing a loop.
 */
#include "shell/Sidebar.h"

#include "kit/AccessibleRole.h"
#include "kit/BrandMark.h"
#include "shell/SettingsLink.h"
#include "shell/ShellAccessible.h"
#include "shell/SidebarRow.h"
#include "style/BrandColor.h"

#include <QPainter>
#include <QVBoxLayout>

Sidebar::Sidebar(AppTab selected, int overdueCount, QWidget *parent)
    : QWidget(parent), m_selected(selected)
{
    setFixedWidth(kWidth);
    // Qt no longer clears the background first, so paintEvent() has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ShellAccessible::install();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *markBox = new QVBoxLayout;
    markBox->setContentsMargins(16, 16, 16, 18);
    markBox->addWidget(new BrandMark(this));
    column->addLayout(markBox);

    // The rows alone make the page tab list that assistive technology reads.
    auto *tabList = new QWidget(this);
    AccessibleRole::set(tabList, QAccessible::PageTabList);
    tabList->setAccessibleName(QStringLiteral("Tabs"));
    auto *rows = new QVBoxLayout(tabList);
    rows->setContentsMargins(8, 0, 8, 0);
    rows->setSpacing(2);
    // The order of allCases is both the order on screen and the order in which the arrow keys
    // move.
    for (AppTab tab : AppTabInfo::allCases) {
        auto *row = new SidebarRow(tab, tabList);
        row->setSelected(tab == selected);
        connect(row, &SidebarRow::clicked, this, &Sidebar::choose);
        // The signal carries only a direction, so the lambda adds the row it came from.
        connect(row, &SidebarRow::stepRequested, this, [this, row](int delta) { step(row, delta); });
        rows->addWidget(row);
        m_rows << row;
    }
    column->addWidget(tabList);
    column->addStretch(1);

    auto *linkBox = new QVBoxLayout;
    linkBox->setContentsMargins(16, 14, 16, 14);
    auto *link = new SettingsLink(this);
    connect(link, &SettingsLink::openSettings, this, &Sidebar::openSettings);
    linkBox->addWidget(link);
    column->addLayout(linkBox);

    // Comes last because it goes through m_rows, which is filled above.
    setOverdueCount(overdueCount);
}

SidebarRow *Sidebar::row(AppTab tab) const
{
    for (SidebarRow *row : m_rows)
        if (row->tab() == tab)
            return row;
    return nullptr;
}

void Sidebar::setSelected(AppTab tab)
{
    m_selected = tab;
    for (SidebarRow *row : m_rows)
        row->setSelected(row->tab() == tab);
}

void Sidebar::setOverdueCount(int count)
{
    // The other rows get 0, which keeps their dot hidden.
    for (SidebarRow *row : m_rows)
        row->setBadgeCount(row->tab() == AppTab::invoices ? count : 0);
}

void Sidebar::choose(AppTab tab)
{
    if (tab == m_selected)
        return;
    // The rows change before the signal goes out, so a receiver already finds the new selection
    // here.
    setSelected(tab);
    Q_EMIT selectedChanged(tab);
}

void Sidebar::step(SidebarRow *from, int delta)
{
    const int index = int(m_rows.indexOf(from)) + delta;
    // The ends don't wrap: with four rows, Down on index 3 gives 4 and is ignored.
    if (index < 0 || index >= m_rows.size())
        return;
    SidebarRow *next = m_rows.at(index);
    // The row gets this reason in focusInEvent(), where it decides whether the focus ring shows.
    next->setFocus(Qt::TabFocusReason);
    choose(next->tab());
}

void Sidebar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A plain panel stands in for the translucent material a sidebar would have.
    painter.fillRect(rect(), BrandColor::panel().in(this));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(BrandColor::border().in(this), 0.5));
    // Centres the half-pixel line inside the right edge: at width 200 it runs along 199.75 and
    // covers 199.5 to 200.
    const qreal x = width() - 0.25;
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}
