#pragma once

#include "kit/AppTab.h"

#include <QWidget>
#include <functional>

class AppContext;
class DashboardData;
class FailureLine;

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
    // Above the screens that show the session log, while the log can't be read.
    FailureLine *logNotice() const { return m_logNotice; }
    // The screen's model still derives its figures, or waits for the log to derive them from.
    bool figuresPending() const { return m_pending && m_pending(); }

private:
    QWidget *makeScreen(AppTab tab, AppContext &context, DashboardData &dashboardData);

    void followLog(AppContext &context);

    AppTab m_selected;
    QWidget *m_screen;
    FailureLine *m_logNotice = nullptr;
    std::function<bool()> m_pending;
};
