#pragma once

#include "kit/AppTab.h"

#include <QList>
#include <QWidget>

class SidebarRow;

// The left column of the main window: the brand mark, one row per tab and the
// Settings link. It keeps no state of its own: the window tells it the selected tab
// and the overdue count, and it reports the user's choice of tab.
class Sidebar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 200;

    Sidebar(AppTab selected, int overdueCount, QWidget *parent = nullptr);

    AppTab selected() const { return m_selected; }
    void setSelected(AppTab tab);
    void setOverdueCount(int count);
    SidebarRow *row(AppTab tab) const;

Q_SIGNALS:
    // A click on a row of another tab; a click on the selected row sends nothing.
    void selectedChanged(AppTab tab);
    void openSettings();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(AppTab tab);
    void step(SidebarRow *from, int delta);

    AppTab m_selected;
    QList<SidebarRow *> m_rows;
};
