#include "shell/ContentView.h"

#include "data/DataChangeBus.h"
#include "data/InvoicesStore.h"
#include "data/PrefsNotifications.h"
#include "data/StateStore.h"
#include "engine/KeptLedger.h"
#include "kit/AfterFirstPaint.h"
#include "kit/BrandAlert.h"
#include "kit/SheetPresenter.h"
#include "kit/TabSwitchBus.h"
#include "kit/WelcomeWizardBus.h"
#include "migration/V1MigrationAlerts.h"
#include "migration/V1MigrationOffer.h"
#include "models/DashboardData.h"
#include "platform/Clock.h"
#include "platform/UrlOpener.h"
#include "platform/UserNotificationCenter.h"
#include "settings/WelcomeWizardSheet.h"
#include "shell/AppContext.h"
#include "shell/MainPane.h"
#include "shell/Sidebar.h"
#include "shell/VisitTiming.h"
#include "style/BrandColor.h"
#include "tracker/CoreStatusReader.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

ContentView::ContentView(AppContext &context, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_selected(initialTab()),
      m_dashboardData(std::make_unique<DashboardData>(context.sessionLog, StateStore::loadPeriod(), context.status)),
      m_migration(new V1MigrationOffer(context.v1Platform(), this)),
      m_visitTiming(new VisitTiming(this))
{
    m_sheets = new SheetPresenter(this);
    connect(m_sheets, &SheetPresenter::finished, this, &ContentView::presentDue);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new Sidebar(m_selected, m_overdueCount, this);
    row->addWidget(m_sidebar);
    m_mainPane = new MainPane(m_selected, m_context, *m_dashboardData, this);
    row->addWidget(m_mainPane, 1);

    connect(m_sidebar, &Sidebar::selectedChanged, this, &ContentView::setSelected);
    connect(m_sidebar, &Sidebar::openSettings, this, &ContentView::openSettings);
    connect(m_dashboardData.get(), &DashboardData::periodChanged, this, [](Period period) {
        StateStore::writeField(StateStore::periodKey, PeriodInfo::rawValue(period));
    });
    connect(m_migration, &V1MigrationOffer::changed, this, &ContentView::presentDue);
    connect(&m_context.welcomeWizard, &WelcomeWizardBus::present, this, &ContentView::presentWelcomeWizard);
    m_context.dataChanges.subscribe(this, [this] { dataChanged(); });
    // The badge waits for the window's first frame: the ledger's decode is not on the
    // launch's path.
    AfterFirstPaint::run(this, [this] { recountOverdue(); });
}

ContentView::~ContentView()
{
    m_context.tabs.stopListening(this);
    // An outcome not yet on its own goes down with this window's alerts: show it apart.
    const bool shownAlone = prompt() && prompt()->parentWidget() == nullptr;
    if (m_migration->resultMessage() && !shownAlone)
        V1MigrationAlerts::showResultAlone(*m_migration->resultMessage());
    // The screens hold references to the period model: they go first.
    delete m_mainPane;
}

AppTab ContentView::initialTab()
{
    const std::optional<QJsonValue> stored = StateStore::readField(StateStore::tabKey);
    if (stored && stored->isString())
        if (const std::optional<AppTab> tab = AppTabInfo::fromRawValue(stored->toString()))
            return *tab;
    return AppTab::dashboard;
}

void ContentView::setSelected(AppTab tab)
{
    if (tab == m_selected)
        return;
    m_visitTiming->asked(tab);
    m_selected = tab;
    m_sidebar->setSelected(tab);
    m_dashboardData->refresh();
    recountOverdue();
    StateStore::writeField(StateStore::tabKey, AppTabInfo::rawValue(tab));
    // The watch may have failed to start: a visit never trusts it alone.
    m_context.sessionLog.checkIdentity();
    rebuildMainPane();
    m_visitTiming->built(m_mainPane);
    Q_EMIT selectedChanged(tab);
}

void ContentView::rebuildMainPane()
{
    // A new pane for every tab, so the old screen and all its view state go at once.
    auto *pane = new MainPane(m_selected, m_context, *m_dashboardData, this);
    // In the old one's place from the start: shown, it lays its screen out once, at the
    // size it keeps, instead of at a widget's first size and again when the layout
    // comes round to it.
    if (m_mainPane)
        pane->setGeometry(m_mainPane->geometry());
    // The layout hands back the item that held the old pane; it is ours to delete.
    delete layout()->replaceWidget(m_mainPane, pane);
    delete m_mainPane;
    m_mainPane = pane;
    pane->show();
}

void ContentView::recountOverdue()
{
    std::shared_ptr<const InvoiceLedger::Read> ledger = KeptLedger::read();
    const QDate today = Clock::now().toLocalTime().date();
    if (ledger == m_ledger && today == m_overdueCountedOn)
        return;
    m_ledger = std::move(ledger);
    m_overdueCountedOn = today;
    const int count = InvoicesStore::overdueCount(m_ledger->records);
    if (count == m_overdueCount)
        return;
    m_overdueCount = count;
    m_sidebar->setOverdueCount(count);
}

void ContentView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Minimising and restoring send spontaneous events; only a real show starts over.
    if (!event->spontaneous())
        runStartupTask();
}

void ContentView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        stopTasks();
}

void ContentView::runStartupTask()
{
    if (m_active)
        return;
    m_active = true;
    m_context.sessionLog.checkIdentity();
    m_dashboardData->refresh();
    if (m_overdueCountedOn.isValid())
        recountOverdue();
    m_migration->check();
    if (!WelcomeWizardSheet::seen())
        m_showWelcomeWizard = true;
    m_context.dataChanges.start();
    m_context.tabs.listen(this, [this](AppTab tab) { setSelected(tab); });
    // Alerts and sheets open once the window is on screen, not inside its show.
    QTimer::singleShot(0, this, &ContentView::presentDue);
    QTimer::singleShot(0, this, [this] { VisitTiming::logRows(*m_sidebar); });
}

void ContentView::stopTasks()
{
    m_active = false;
    m_context.tabs.stopListening(this);
    dismissPromptWithoutAnswer();
}

void ContentView::dataChanged()
{
    if (!m_active)
        return;
    // The shell has already read the tracker status for this batch.
    m_dashboardData->refresh();
    recountOverdue();
}

void ContentView::presentWelcomeWizard()
{
    if (!m_active)
        return;
    m_showWelcomeWizard = true;
    presentDue();
    window()->raise();
    window()->activateWindow();
}

void ContentView::presentDue()
{
    if (m_sheets->isPresenting())
        return;
    // The outcome of a retirement is shown even when the window has been closed
    // meanwhile: then on its own, since there is no window to hold it.
    if (const std::optional<QString> &message = m_migration->resultMessage()) {
        openPrompt(V1MigrationAlerts::result(m_active ? window() : nullptr, *message),
                   [this] { m_migration->clearResult(); });
        return;
    }
    if (!m_active)
        return;
    if (m_migration->alertDue()) {
        BrandAlert *offer = V1MigrationAlerts::offer(window(), m_migration->program().toLocalFile());
        openPrompt(offer, [this, offer] {
            if (V1MigrationAlerts::acceptedOffer(offer))
                m_migration->accept();
            else
                m_migration->cancel();
        });
        return;
    }
    if (m_showWelcomeWizard)
        openPrompt(WelcomeWizardSheet::make(window(), {m_context.installer, m_context.status,
                                                       m_context.prefsNotifications, m_context.notifications,
                                                       UrlOpener::shared()}),
                   [this] { m_showWelcomeWizard = false; });
}

QDialog *ContentView::prompt() const
{
    return m_sheets->current();
}

void ContentView::openPrompt(QDialog *prompt, std::function<void()> onFinished)
{
    m_sheets->present(prompt, std::move(onFinished));
}

void ContentView::dismissPromptWithoutAnswer()
{
    // A window that closes takes its sheet along unanswered; an outcome shown on
    // its own stays up.
    if (!prompt() || prompt()->parentWidget() == nullptr)
        return;
    m_sheets->dismiss();
    m_showWelcomeWizard = false;
    presentDue();
}

void ContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::bg().in(this));
}
