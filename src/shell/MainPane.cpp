#include "shell/MainPane.h"

#include "archive/ArchiveView.h"
#include "dashboard/DashboardView.h"
#include "insights/FinanceView.h"
#include "insights/InsightsView.h"
#include "invoicing/InvoicesView.h"
#include "kit/FailureLine.h"
#include "models/ArchiveData.h"
#include "models/DashboardData.h"
#include "models/FinanceTabData.h"
#include "models/InsightsData.h"
#include "models/InvoicesData.h"
#include "dashboard/DashboardServices.h"
#include "platform/Clock.h"
#include "platform/MonotonicClock.h"
#include "platform/MotionPreferences.h"
#include "platform/SceneActivity.h"
#include "platform/UrlOpener.h"
#include "platform/DesktopActions.h"
#include "projects/ProjectsView.h"
#include "shell/AppContext.h"
#include "shell/KeptWidgets.h"

#include <QVBoxLayout>

namespace {

DashboardServices dashboardServices(AppContext &context)
{
    return DashboardServices{context.tabs, context.projectInspect, context.prefsNotifications, context.preferences,
                             MonotonicClock::shared(), MotionPreferences::shared(), SceneActivity::shared(),
                             UrlOpener::shared()};
}

} // namespace

MainPane::MainPane(AppTab selected, AppContext &context, DashboardData &dashboardData, QWidget *parent)
    : QWidget(parent), m_selected(selected)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (selected != AppTab::invoices)
        followLog(context);
    m_screen = makeScreen(selected, context, dashboardData);
    layout->addWidget(m_screen);
}

void MainPane::followLog(AppContext &context)
{
    // Every screen over the log says the same when it can't be read, above its empty value.
    m_logNotice = new FailureLine(this);
    m_logNotice->setContentsMargins(24, 12, 24, 0);
    m_logNotice->setAccessibleName(QStringLiteral("Session log notice"));
    layout()->addWidget(m_logNotice);
    const auto follow = [this, &logs = context.sessionLog] {
        if (const std::optional<QString> &failure = logs.current().failure)
            m_logNotice->showMessage(DecodedLog::notice(*failure));
        else
            m_logNotice->clear();
    };
    connect(&context.sessionLog, &SessionLogService::changed, this, follow);
    follow();
}

QWidget *MainPane::makeScreen(AppTab tab, AppContext &context, DashboardData &dashboardData)
{
    QWidget *parent = this;
    // What the screen waits for: its model's derivation, or the log it derives from.
    const auto pendingOn = [this, logs = &context.sessionLog](auto *model) {
        m_pending = [logs, model] { return model->busy() || logs->busy(); };
    };
    // Only the Dashboard shares the window's models; every other screen builds its own.
    switch (tab) {
    case AppTab::dashboard:
        pendingOn(&dashboardData);
        return new DashboardView(dashboardData, context.status, dashboardServices(context), parent);
    case AppTab::insights: {
        // The model lives as long as its screen: each visit starts afresh.
        auto *model = new InsightsData(context.sessionLog);
        pendingOn(model);
        auto *view = new InsightsView(*model, context.dataChanges, parent);
        model->setParent(view);
        return view;
    }
    case AppTab::projects: {
        auto *view = new ProjectsView(context.dataChanges, context.boardSheets(), context.projectInspect,
                                      &context.sessionLog, parent);
        pendingOn(view);
        return view;
    }
    case AppTab::finance: {
        // A new visit starts on the current year with the comparison off.
        auto *model = new FinanceTabData(context.sessionLog, Clock::now().toLocalTime().date().year());
        pendingOn(model);
        auto *view = new FinanceView(*model, context.dataChanges, parent);
        model->setParent(view);
        return view;
    }
    case AppTab::invoices: {
        // The model lives and dies with its screen: a tab chosen again starts afresh.
        // The preview is lent, since a new one each visit would leave memory behind.
        auto *model = new InvoicesData();
        auto *view = new InvoicesView(*model, DesktopActions::shared(), context.dataChanges,
                                      KeptWidgets::pdfPreview(), parent);
        model->setParent(view);
        return view;
    }
    case AppTab::archive: {
        // A new visit starts with no search and the first session selected.
        auto *model = new ArchiveData(context.sessionLog);
        pendingOn(model);
        auto *view = new ArchiveView(*model, context.dataChanges, context.tabs, parent);
        model->setParent(view);
        return view;
    }
    }
    return new DashboardView(dashboardData, context.status, dashboardServices(context), parent);
}
