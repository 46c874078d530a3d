#pragma once

#include "data/InvoiceRecord.h"
#include "data/InvoiceRecord.h"

#include <QDate>

#include "kit/AppTab.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class AppContext;
class DashboardData;
class MainPane;
class SheetPresenter;
class Sidebar;
class V1MigrationOffer;
class VisitTiming;

// The content of the main window: the sidebar beside the selected tab's screen.
// It owns what belongs to the window as a whole: the selected tab, the dashboard's
// period model, the overdue count behind the sidebar's dot, the offer to retire the
// first generation and the welcome wizard. Each time it is shown it refreshes, asks
// what is due, and then follows data changes and tab requests until it is hidden.
class ContentView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 980;
    static constexpr int kMinimumHeight = 640;

    explicit ContentView(AppContext &context, QWidget *parent = nullptr);
    ~ContentView() override;

    AppTab selected() const { return m_selected; }
    // Changing the tab refreshes the period model and the overdue count, then
    // remembers the tab; choosing the tab on display does nothing.
    void setSelected(AppTab tab);

    DashboardData &dashboardData() const { return *m_dashboardData; }
    int overdueCount() const { return m_overdueCount; }
    Sidebar *sidebar() const { return m_sidebar; }
    MainPane *mainPane() const { return m_mainPane; }
    V1MigrationOffer &migrationOffer() const { return *m_migration; }
    bool welcomeWizardDue() const { return m_showWelcomeWizard; }
    // The alert or sheet on display, if any: over the window, or on its own for the
    // outcome of a retirement that ended while the window was closed.
    QDialog *prompt() const;

    // The tab the window opens on: the window state file's "tab" when it names a
    // tab exactly, else the Dashboard.
    static AppTab initialTab();

Q_SIGNALS:
    void selectedChanged(AppTab tab);
    // The sidebar's Settings link: whoever owns the Settings window opens it.
    void openSettings();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void runStartupTask();
    void stopTasks();
    void dataChanged();
    void recountOverdue();
    void rebuildMainPane();
    void presentWelcomeWizard();
    void presentDue();
    void openPrompt(QDialog *prompt, std::function<void()> onFinished);
    void dismissPromptWithoutAnswer();

    AppContext &m_context;
    AppTab m_selected;
    std::unique_ptr<DashboardData> m_dashboardData;
    int m_overdueCount = 0;
    // The sidebar's count is asked on every visit and every data change; the ledger
    // is decoded again only when its file changed, and counted again once a day.
    std::shared_ptr<const InvoiceLedger::Read> m_ledger; // as last counted
    QDate m_overdueCountedOn;
    bool m_active = false;
    V1MigrationOffer *m_migration;
    bool m_showWelcomeWizard = false;
    // One alert or sheet at a time: the others wait until it closes.
    SheetPresenter *m_sheets;

    Sidebar *m_sidebar = nullptr;
    MainPane *m_mainPane = nullptr;
    VisitTiming *m_visitTiming;
};
