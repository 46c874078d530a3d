#pragma once

#include "kit/AppTab.h"

#include <QWidget>

class AppContext;
class DashboardData;

// The right-hand part of the main window: the selected tab's screen and nothing
// else. It is built for one tab; the window builds a new pane when the tab changes,
// so the old screen goes with all its view state.
class MainPane : public QWidget
{
    Q_OBJECT
public:
    MainPane(AppTab selected, AppContext &context, DashboardData &dashboardData, QWidget *parent = nullptr);

    AppTab selected() const { return m_selected; }
    QWidget *screen() const { return m_screen; }

private:
    static QWidget *makeScreen(AppTab tab, AppContext &context, DashboardData &dashboardData, QWidget *parent);

    AppTab m_selected;
    QWidget *m_screen;
};
